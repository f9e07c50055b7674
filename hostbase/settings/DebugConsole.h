#pragma once
// Where host components write their debug lines: the main object's console (textDebug of
// QVGameWrapper) once it exists, else nowhere. Every host library below the shell writes
// through this, so it needs no link to the shell.
#include <functional>
#include <string_view>

namespace hostbase {

using DebugLineSink = std::function<void(std::string_view)>;

// Installs the sink (the main object does at construction); returns the previous one.
DebugLineSink setDebugLineSink(DebugLineSink sink);
void textDebug(std::string_view line);

}  // namespace hostbase
