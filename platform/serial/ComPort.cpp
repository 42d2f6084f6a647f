/*
 * Implements CComPort on a QSerialPort held in a private Impl, which also keeps the owner window,
 * the notification message, the event mask and the error state. Open checks access rights,
 * resolves symbolic links and opens the line; Setup and SetupHandshaking then act on the open
 * port. The port's readyRead and errorOccurred signals become notifications posted to the owner,
 * which answers with Read; Read posts again while bytes remain. A line failure sets failed, so
 * IsOpen reports closed at once while the real close waits for a queued call. The session token
 * and the generation counter keep posts and queued closes from one open from acting after Close or
 * a later Open.
 */
#include "platform/serial/ComPort.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPort>

#include <algorithm>

namespace platform {

class CComPort::Impl {
public:
    Impl()
    {
        // Each handler captures this, and the port is each connection's context object. Members
        // are destroyed in reverse order, so the port outlives every other member, which is why
        // the destructor disconnects both explicitly.
        readyConn = QObject::connect(&port, &QSerialPort::readyRead, &port,
                                     [this] { OnReadyRead(); });
        errorConn = QObject::connect(&port, &QSerialPort::errorOccurred, &port,
                                     [this](QSerialPort::SerialPortError e) { OnError(e); });
    }
    ~Impl()
    {
        // The members the handlers use go before the port does.
        QObject::disconnect(readyConn);
        QObject::disconnect(errorConn);
    }

    // Posts one event to the owner; dropped if the session ends first.
    void Post(unsigned events, unsigned error)
    {
        // Events outside the mask given to SetMask are dropped, and so is any event while no owner
        // is set (before Open, after Close, or when Open was given a null owner).
        if ((mask & events) == 0 || !owner)
            return;
        PostMessage(owner, msg, MakeWParam(events, error), lParam, session);
    }

    void OnReadyRead()
    {
        // Once the line has failed no more reads are announced, so the owner sees only the EV_ERR
        // for the vanished device.
        if (port.isOpen() && !failed)
            Post(EV_RXCHAR, 0);
    }

    void OnError(QSerialPort::SerialPortError e)
    {
        // Any error arriving after the first failure is ignored, so EV_ERR goes out at most once
        // per open.
        if (!port.isOpen() || failed)
            return;
        switch (e) {
        case QSerialPort::ResourceError:  // the device went away
        case QSerialPort::ReadError:      // reading can no longer go on
            break;
        case QSerialPort::WriteError:
            lastError = port.errorString().toStdString();
            return;  // the write reports it
        // Every other error leaves the port and the failed flag as they are.
        default:
            return;
        }
        lastError = port.errorString().toStdString();
        // From here IsOpen is false, so Write, Read, Setup and the rest return kComNotOpen even
        // though the port is not closed yet.
        failed = true;
        Post(EV_ERR, CE_IOE);
        // Close outside the port's own signal; the call goes with the port
        // object if this one is destroyed first.
        const unsigned gen = generation;
        QMetaObject::invokeMethod(
            &port,
            [this, gen] {
                if (gen == generation && failed && port.isOpen())
                    port.close();
            },
            Qt::QueuedConnection);
    }

    // Keeps the port's own error text for LastErrorText and passes the code through unchanged, so
    // callers can return its result directly.
    long FailWith(long code)
    {
        lastError = port.errorString().toStdString();
        return code;
    }

    QSerialPort port;
    QMetaObject::Connection readyConn;
    QMetaObject::Connection errorConn;
    CWndTarget* owner = nullptr;
    UINT msg = WM_DEFAULT_COM_MSG;
    LPARAM lParam = 0;
    unsigned mask = EV_ALL_EVENTS;
    std::shared_ptr<void> session;  // expires on close: drops pending posts
    unsigned generation = 0;
    bool failed = false;  // the line went away; the port is closing
    std::string name;
    std::string lastError;
    std::optional<PortDenial> denial;
};

CComPort::CComPort() : impl_(std::make_unique<Impl>()) {}

CComPort::~CComPort()
{
    Close();
}

long CComPort::Open(const std::string& portName, CWndTarget* owner, UINT msg, LPARAM lParam)
{
    Impl& d = *impl_;
    // A failed port still waiting for its queued close reports not open, so it gets past this
    // check and is closed just below.
    if (IsOpen())
        return kComAlreadyOpen;
    if (d.port.isOpen())  // left over from a vanished line
        d.port.close();
    // Resetting the session and bumping the generation voids posts and queued closes left from the
    // previous open before the new one begins.
    d.session.reset();
    d.failed = false;
    ++d.generation;
    d.name = portName;
    d.lastError.clear();
    d.denial.reset();

    // The node's rights first: a line this user may not open is named as
    // such, not taken for one another program holds.
    if (std::optional<PortDenial> denied = CheckPortAccess(portName)) {
        d.lastError = "permission denied: " + denied->devicePath +
                      (denied->group.empty() ? std::string(" (no group may open it)")
                                             : " (group " + denied->group + ")");
        d.denial = std::move(denied);
        return kComAccessDenied;
    }

    // A path that is a symbolic link (a simulated processor's fixed name, a
    // /dev/serial/by-id name) opens the line it points to under that line's
    // own name, so that the lock file kept while it is open is the line's,
    // whichever name a program opened it by.
    const QFileInfo path(QString::fromStdString(portName));
    // Only names containing a slash are resolved; a bare listed name such as ttyUSB0 is passed on
    // as given. canonicalFilePath is empty for a path that does not exist, and the given name is
    // then used.
    const QString canonical = portName.find('/') != std::string::npos ? path.canonicalFilePath() : QString();
    d.port.setPortName(canonical.isEmpty() ? QString::fromStdString(portName) : canonical);
    if (!d.port.open(QIODevice::ReadWrite)) {
        // Each QSerialPort open error maps onto one of the system error numbers the callers
        // compare with; any unlisted error becomes kComIoError.
        switch (d.port.error()) {
        case QSerialPort::DeviceNotFoundError:
            return d.FailWith(kComNotFound);
        case QSerialPort::PermissionError:
            return d.FailWith(kComAccessDenied);
        case QSerialPort::OpenError:
            return d.FailWith(kComAlreadyOpen);
        default:
            return d.FailWith(kComIoError);
        }
    }
    // The notification settings are taken only after a successful open, and the mask returns to
    // all events on every open, undoing an earlier SetMask.
    d.owner = owner;
    d.msg = msg == 0 ? WM_DEFAULT_COM_MSG : msg;
    d.lParam = lParam;
    d.mask = EV_ALL_EVENTS;
    d.session = std::make_shared<char>(0);
    return kComOk;
}

long CComPort::Close()
{
    Impl& d = *impl_;
    // A port that closed itself after a failure still holds a session, so the caller's own Close
    // returns kComOk rather than kComNotOpen.
    const bool hadSession = d.session != nullptr;
    d.session.reset();
    d.owner = nullptr;
    d.failed = false;
    // Bumping the generation disarms a queued close from OnError that has not run yet.
    ++d.generation;
    if (d.port.isOpen()) {
        d.port.close();
        return kComOk;
    }
    return hadSession ? kComOk : kComNotOpen;
}

bool CComPort::IsOpen() const
{
    return impl_->port.isOpen() && !impl_->failed;
}

long CComPort::Setup(int baudRate, int dataBits, ComParity parity, ComStopBits stopBits)
{
    Impl& d = *impl_;
    if (!IsOpen())
        return kComNotOpen;
    // Parity and stop bits are translated before the range check but applied only after it, so
    // Setup(9600, 9) returns kComBadSetting without touching the line.
    QSerialPort::Parity p = QSerialPort::NoParity;
    switch (parity) {
    case ComParity::None: p = QSerialPort::NoParity; break;
    case ComParity::Odd: p = QSerialPort::OddParity; break;
    case ComParity::Even: p = QSerialPort::EvenParity; break;
    case ComParity::Mark: p = QSerialPort::MarkParity; break;
    case ComParity::Space: p = QSerialPort::SpaceParity; break;
    }
    QSerialPort::StopBits s = QSerialPort::OneStop;
    switch (stopBits) {
    case ComStopBits::One: s = QSerialPort::OneStop; break;
    case ComStopBits::OneAndHalf: s = QSerialPort::OneAndHalfStop; break;
    case ComStopBits::Two: s = QSerialPort::TwoStop; break;
    }
    if (dataBits < 5 || dataBits > 8 || baudRate <= 0)
        return kComBadSetting;
    // The setters run in order and stop at the first refusal, so a refused parity leaves the new
    // baud rate and data bits already applied.
    if (!d.port.setBaudRate(baudRate) ||
        !d.port.setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) ||
        !d.port.setParity(p) || !d.port.setStopBits(s))
        return d.FailWith(kComBadSetting);
    return kComOk;
}

long CComPort::SetupHandshaking(ComHandshake handshake)
{
    Impl& d = *impl_;
    if (!IsOpen())
        return kComNotOpen;
    QSerialPort::FlowControl f = QSerialPort::NoFlowControl;
    // Any other value, Off included, keeps no flow control.
    if (handshake == ComHandshake::Hardware)
        f = QSerialPort::HardwareControl;
    else if (handshake == ComHandshake::Software)
        f = QSerialPort::SoftwareControl;
    return d.port.setFlowControl(f) ? kComOk : d.FailWith(kComBadSetting);
}

long CComPort::SetMask(unsigned eventMask)
{
    if (!IsOpen())
        return kComNotOpen;
    impl_->mask = eventMask;
    return kComOk;
}

long CComPort::Write(const void* data, std::size_t length, std::size_t* written,
                     unsigned timeoutMs)
{
    Impl& d = *impl_;
    if (written)
        *written = 0;
    if (!IsOpen())
        return kComNotOpen;
    if (length == 0)
        return kComOk;
    // write only queues the bytes in the port object; the loop below waits until that queue drains
    // or the deadline passes.
    const qint64 queued = d.port.write(static_cast<const char*>(data), static_cast<qint64>(length));
    if (queued < 0)
        return d.FailWith(kComIoError);
    QDeadlineTimer deadline(static_cast<qint64>(timeoutMs));
    while (d.port.isOpen() && !d.failed && d.port.bytesToWrite() > 0 && !deadline.hasExpired()) {
        // The remaining time is passed as at least 1 ms so that a nearly expired deadline never
        // asks for a zero wait; a false return, on a timeout or an error, ends the wait.
        if (!d.port.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            break;
    }
    // An error signal during the wait may have set failed; the write then fails with *written left
    // at 0.
    if (!d.port.isOpen() || d.failed)
        return kComIoError;
    const qint64 left = d.port.bytesToWrite();
    // With 10 bytes queued and 4 still pending, done is 6; the min keeps the count from going
    // negative if more is pending than this call queued.
    const std::size_t done = static_cast<std::size_t>(queued - std::min(left, queued));
    if (written)
        *written = done;
    if (left > 0) {
        d.port.clear(QSerialPort::Output);  // late bytes would only confuse the device
        d.lastError = "write time-out";
        return kComIoError;
    }
    return kComOk;
}

long CComPort::Read(void* buffer, std::size_t size, std::size_t* read)
{
    Impl& d = *impl_;
    if (read)
        *read = 0;
    if (!IsOpen())
        return kComNotOpen;
    // A request for 400 bytes takes at most 150 here; the rest stays for the next call.
    const std::size_t want = std::min(size, kMaxRead);
    if (want == 0)
        return kComOk;
    const qint64 n = d.port.read(static_cast<char*>(buffer), static_cast<qint64>(want));
    if (n < 0)
        return d.FailWith(kComIoError);
    if (read)
        *read = static_cast<std::size_t>(n);
    // readyRead fires only when new bytes arrive, so bytes left over from a capped read are
    // announced with a fresh EV_RXCHAR.
    if (d.port.bytesAvailable() > 0)
        d.Post(EV_RXCHAR, 0);
    return kComOk;
}

long CComPort::DiscardInput()
{
    Impl& d = *impl_;
    if (!IsOpen())
        return kComNotOpen;
    // clear flushes the input direction, and readAll then takes whatever the port object still
    // buffers; its result is thrown away.
    d.port.clear(QSerialPort::Input);
    d.port.readAll();
    return kComOk;
}

const std::string& CComPort::PortName() const
{
    // The name exactly as given to Open, not the resolved target of a symbolic link.
    return impl_->name;
}

const std::string& CComPort::LastErrorText() const
{
    return impl_->lastError;
}

const std::optional<PortDenial>& CComPort::Denial() const
{
    // Set only by the access check in Open and cleared at the start of each Open.
    return impl_->denial;
}

}  // namespace platform
