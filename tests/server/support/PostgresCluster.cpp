/*
 * Runs a private PostgreSQL server as a child process for the lifetime of one object. The
 * constructor finds the programs, makes a temporary folder, runs initdb to its end and then starts
 * postgres, polling until it accepts connections. Both programs go through start(), which drops
 * root rights where needed and appends their output to one log; that log becomes the text of the
 * exception when a step fails. The destructor stops the server before it removes the folder the
 * server works in.
 */
#include "tests/server/support/PostgresCluster.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/storage/PostgresConnection.h"

namespace qvtest {

namespace {

// The same name must go to initdb, which creates it as the superuser, and into the addresses, or
// connections fail for an unknown role.
constexpr const char* kUser = "qvtest";

// The ids mean something only when drop is true.
struct RunAs {
    bool drop = false;  // switch to "nobody" first
    uid_t uid = 0;
    gid_t gid = 0;
};

RunAs unprivileged() {
    RunAs r;
    // An ordinary user needs no switch, so the children run as the caller.
    if (::geteuid() != 0) return r;
    // getpwnam returns a pointer to static storage that a later call may overwrite, so the two ids
    // are copied out.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) throw std::runtime_error("running as root, and there is no user nobody");
    r.drop = true;
    r.uid = nobody->pw_uid;
    r.gid = nobody->pw_gid;
    return r;
}

// A file that cannot be opened gives an empty string, so an error message merely lacks the tool's
// output.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts a program in dir with its output into log; the child dies with this process.
pid_t start(const std::vector<std::string>& args, const std::filesystem::path& dir,
            const std::filesystem::path& log, const RunAs& as) {
    // Built before the fork, because the child may not allocate memory there when other threads
    // exist. The pointers lead into args, which must not change until exec.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // O_APPEND keeps initdb's output when postgres opens the same log. O_CLOEXEC closes this
    // descriptor at exec, while the copies made by dup2 stay open as the program's output.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (out < 0) throw std::runtime_error("cannot write " + log.string());
    if (as.drop && ::fchown(out, as.uid, as.gid) != 0) {
        ::close(out);
        throw std::runtime_error("cannot hand " + log.string() + " to nobody");
    }
    // Taken before the fork so that the child can tell whether its parent is still the same
    // process.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only plain system calls between fork and exec.
        if (as.drop &&
            (::setgroups(0, nullptr) != 0 || ::setgid(as.gid) != 0 || ::setuid(as.uid) != 0))
            ::_exit(126);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // after setuid, which clears it
        // If the parent died before prctl took effect, no signal would ever come; the changed
        // parent id reveals this and the child leaves by itself.
        if (::getppid() != parent) ::_exit(126);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out);
    // Checked only after the log is closed, so a failed fork does not leak the descriptor.
    if (pid < 0) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

// Tries again when a signal interrupts the wait. A child killed by a signal gives -1, so a caller
// that compares with 0 sees a failure.
int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::filesystem::path> PostgresCluster::findBinaries() {
    const std::filesystem::path root = "/usr/lib/postgresql";
    std::error_code ec;
    std::optional<std::filesystem::path> found;
    // With the error code passed in, a missing folder makes an empty loop and the result is
    // nullopt, not an exception.
    for (const auto& version : std::filesystem::directory_iterator(root, ec)) {
        const auto bin = version.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "postgres"))
            if (!found || bin > *found) found = bin;  // the newest version
    }
    return found;
}

PostgresCluster::PostgresCluster(Durability durability) {
    const auto bin = findBinaries();
    if (!bin) throw std::runtime_error("PostgreSQL's initdb is not installed");
    bin_ = *bin;
    // /tmp itself: the socket path must stay short, and "nobody" must reach the folder.
    std::string pattern = "/tmp/qvpg-XXXXXX";
    // mkdtemp writes the final name over the X characters in place, so pattern holds the real
    // folder afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    const RunAs as = unprivileged();
    // mkdtemp makes the folder accessible to its owner only, so "nobody" could not work in it
    // without becoming the owner.
    if (as.drop && ::chown(dir_.c_str(), as.uid, as.gid) != 0)
        throw std::runtime_error("cannot hand " + dir_.string() + " to nobody");

    const auto data = dir_ / "data";
    const auto log = dir_ / "cluster.log";
    if (waitFor(start({(bin_ / "initdb").string(), "-D", data.string(), "-U", kUser, "--auth=trust",
                       "--encoding=UTF8", "--locale=C", "--no-sync"},
                      dir_, log, as)) != 0)
        throw std::runtime_error("initdb failed:\n" + readAll(log));

    std::vector<std::string> args = {
        (bin_ / "postgres").string(), "-D", data.string(), "-k", dir_.string(), "-c",
        "listen_addresses="};
    // Applies to both settings of Durability; None additionally turns off fsync and full page
    // writes.
    args.insert(args.end(), {"-c", "synchronous_commit=off"});
    if (durability == Durability::None)
        for (const char* option : {"fsync=off", "full_page_writes=off"})
            args.insert(args.end(), {"-c", option});
    server_ = start(args, dir_, log, as);

    const std::string probe = address();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (PQping(probe.c_str()) != PQPING_OK) {
        int status = 0;
        // Looks without blocking whether the server has already exited, so a bad start is reported
        // at once and not after 60 seconds. The child is reaped here, so its pid is forgotten.
        if (::waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;
            throw std::runtime_error("postgres stopped at start:\n" + readAll(log));
        }
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("postgres did not start:\n" + readAll(log));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PostgresCluster::~PostgresCluster() {
    // The guard matters: kill with -1 would signal every process this user may reach.
    if (server_ > 0) {
        ::kill(server_, SIGINT);  // fast shutdown
        // Waits until the server has finished with its files; otherwise it could still write into
        // the folder while it is being removed.
        waitFor(server_);
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string PostgresCluster::address(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + dir_.string() + "&user=" + kUser;
}

std::string PostgresCluster::createDatabase(const std::string& name) const {
    server::PostgresConnection admin(address());
    // The name goes in unquoted, so it must be a plain lower-case identifier: PostgreSQL folds
    // unquoted names to lower case, while the address keeps them as given.
    admin.script("CREATE DATABASE " + name);
    return address(name);
}

}  // namespace qvtest
