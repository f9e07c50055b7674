#pragma once
// One packet of the network time protocol (version 3, client mode, as simple clients use it):
// the 48-byte request and the decoding of a reply. Field names are the packet's own.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NTPTimeObject {
  public:
    static constexpr std::size_t kPacketSize = 48;
    static constexpr std::size_t kOriginateOffset = 24;
    static constexpr std::size_t kTransmitOffset = 40;
    static constexpr unsigned kClientMode = 3;
    static constexpr unsigned kServerMode = 4;
    // Milliseconds from 1 January 1900 to 1 January 1970, both 00:00 UTC.
    static constexpr double kMs1900To1970 = 2208988800000.0;

    unsigned leapIndicator = 0;
    unsigned version = 3;
    unsigned mode = 0;
    unsigned stratum = 0;
    unsigned pollInterval = 0;
    unsigned precision = 0;
    double rootDelay = 0;       // seconds
    double rootDispersion = 0;  // seconds
    std::string referenceIdentifier;
    // Seconds since 1 January 1900 00:00 UTC, with fraction; 0: not set.
    double referenceTimestamp = 0;
    double originateTimestamp = 0;
    double receiveTimestamp = 0;
    double transmitTimestamp = 0;

    // The request's 48 bytes, stamped with the current wall-clock time. Throws
    // std::logic_error on a packet already filled from a reply.
    std::string createNTPRequest();
    // Fills every field from a reply of exactly 48 bytes; other lengths change nothing.
    bool populateObjectFromBA(std::string_view bytes);
    // The transmit time in ms since 1970 (a date). Throws std::logic_error before a reply.
    double getLocalizedTimeserverDate() const;
    bool populated() const { return populated_; }

    // Seconds since 1900 as the 8 wire bytes (whole seconds, 32-bit fraction, big-endian).
    static void encodeTimestamp(double seconds, unsigned char* out);
    // The 8 wire bytes as seconds since 1900. Stamps with the top bit clear are read in the
    // era that starts in February 2036; all zero bytes stay 0 (not set).
    static double decodeTimestamp(const unsigned char* in);

  private:
    bool populated_ = false;
};

}  // namespace engine
