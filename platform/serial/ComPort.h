#pragma once
// The serial port of both programs' links: opens a line by name for a
// window, sets it up for the processors (9600 baud, 8N1, no handshaking) and
// tells the window about arriving bytes with the serial notification
// message (WM_DEFAULT_COM_MSG, EV_RXCHAR in the low word of WPARAM). The
// window then calls Read from its handler. A line that goes away (adapter
// pulled, other end hung up) is reported once as EV_ERR with CE_IOE in the
// high word and the port closes itself.
//
// Everything runs on the thread that owns the event loop (the user-interface
// thread); no thread of our own is started.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/serial/PortAccess.h"
#include "platform/wm/WndTarget.h"

namespace platform {

// Results of the port operations: 0 is success, anything else a failure.
// The numbers are those of the system error codes the callers compare with.
enum ComPortResult : long {
    kComOk = 0,
    kComNotFound = 2,         // no such device
    kComAccessDenied = 5,     // no permission (Denial says), or the line is in use elsewhere
    kComNotOpen = 6,          // the operation needs an open port
    kComBadSetting = 87,      // the line refused a setting
    kComIoError = 1117,       // the device failed or went away
    kComAlreadyOpen = 1247,   // Open on a port that is open already
};

enum class ComParity { None, Odd, Even, Mark, Space };
enum class ComStopBits { One, OneAndHalf, Two };
enum class ComHandshake { Off, Hardware, Software };

class CComPort {
public:
    // Fixed settings of the links.
    static constexpr int kBaudRate = 9600;
    static constexpr unsigned kWriteTimeoutMs = 150;
    static constexpr std::size_t kMaxRead = 150;

    CComPort();
    ~CComPort();  // closes an open port; its pending notifications are dropped
    CComPort(const CComPort&) = delete;
    CComPort& operator=(const CComPort&) = delete;

    // Opens `portName` (a listed name such as "ttyUSB0" or any device path
    // such as "/dev/pts/3"; a symbolic link opens the line it points to,
    // locked under that line's name) with all events; the line settings are
    // Setup's and SetupHandshaking's to give. `owner` receives the notification
    // message `msg` (0: WM_DEFAULT_COM_MSG) with `lParam`; a null owner gets
    // nothing. Returns kComOk or a failure code. A line the node's rights
    // keep this user from (CheckPortAccess) is not tried: kComAccessDenied,
    // with Denial naming the port and its group.
    long Open(const std::string& portName, CWndTarget* owner, UINT msg = 0, LPARAM lParam = 0);

    // Closes the port; notifications not yet delivered are dropped. Also
    // succeeds after the port closed itself on a vanished device, so that
    // the caller's own close finds something to close; kComNotOpen when
    // nothing was open.
    long Close();
    bool IsOpen() const;

    // The line settings of an open port; the defaults are the links' own.
    long Setup(int baudRate = kBaudRate, int dataBits = 8, ComParity parity = ComParity::None,
               ComStopBits stopBits = ComStopBits::One);
    long SetupHandshaking(ComHandshake handshake = ComHandshake::Off);
    // Which events are posted to the owner (EV_RXCHAR, EV_ERR; the others
    // never occur on this platform).
    long SetMask(unsigned eventMask = EV_ALL_EVENTS);

    // Writes `length` bytes, waiting at most `timeoutMs` for the system to
    // take them. Returns kComOk when all were taken; `written` (optional)
    // gets the count. Bytes not taken in time are discarded.
    long Write(const void* data, std::size_t length, std::size_t* written = nullptr,
               unsigned timeoutMs = kWriteTimeoutMs);

    // Takes up to `size` bytes (at most kMaxRead) of what has arrived,
    // without waiting; `read` gets the count (0 when nothing is there).
    // When more bytes stay behind, a further EV_RXCHAR is posted so that
    // they are not left waiting for the next arrival.
    long Read(void* buffer, std::size_t size, std::size_t* read = nullptr);

    // Drops every byte that has arrived and not been read, the system's
    // buffer too. kComNotOpen on a closed port.
    long DiscardInput();

    // Convenience forms: the count written or read (0 on any failure).
    std::size_t WriteBytes(const void* data, std::size_t length)
    {
        std::size_t n = 0;
        Write(data, length, &n);
        return n;
    }
    std::size_t ReadBytes(void* buffer, std::size_t size)
    {
        std::size_t n = 0;
        Read(buffer, size, &n);
        return n;
    }

    // The device path of the open (or last opened) port.
    const std::string& PortName() const;
    // A readable account of the last failure, for logs.
    const std::string& LastErrorText() const;
    // Why the last Open failed when this user may not open the line; empty
    // after any other outcome.
    const std::optional<PortDenial>& Denial() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
