/*
 * Decides whether the effective user may read and write a serial device node and, when not, which
 * group would grant that right; it also turns those findings into a note for the user.
 * CheckPortAccess calls a process-wide replaceable check kept in a function-local static, and uses
 * SystemPortAccess while none is installed. DeniedPorts runs that check over enumerated ports, and
 * PortDenialNote groups the results into lines with the adduser commands to run.
 */
#include "platform/serial/PortAccess.h"

#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

PortAccessCheck& InstalledCheck()
{
    // Starts as an empty std::function, which CheckPortAccess treats as "use the system's check".
    static PortAccessCheck check;
    return check;
}

std::string GroupName(gid_t gid)
{
    // Any failure gives the fallback name, whether an error (including a buffer too small for the
    // entry), no such group, or an empty name.
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name &&
        found->gr_name[0] != '\0')
        return found->gr_name;
    return kSerialGroupFallback;
}

// The login name for the command the note gives.
QString LoginName()
{
    // Uses the effective uid, matching the AT_EACCESS test below. If no name is found it falls
    // back to USER, and then to the literal "$USER", so the command still reads as a shell
    // command.
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        found->pw_name[0] != '\0')
        return QString::fromLocal8Bit(found->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("$USER") : user;
}

}  // namespace

std::string PortNodePath(const std::string& portName)
{
    // "ttyUSB0" becomes "/dev/ttyUSB0", while "/dev/pts/3" and even "pts/3" are returned
    // unchanged; an empty name stays empty, and the caller reports nothing for it.
    if (portName.empty() || portName.find('/') != std::string::npos)
        return portName;
    return "/dev/" + portName;
}

std::optional<PortDenial> SystemPortAccess(const std::string& portName)
{
    const std::string path = PortNodePath(portName);
    if (path.empty())
        return std::nullopt;
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0)
        return std::nullopt;  // missing: the open says so
    // AT_EACCESS tests against the effective ids, the same ones a later open of the device uses.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0)
        return std::nullopt;
    // errno still holds the faccessat failure here; errors other than a permission refusal are not
    // reported as a denial.
    if (errno != EACCES && errno != EPERM)
        return std::nullopt;
    // Joining the owner group helps only where the node lets the group read
    // and write it; root's group is nobody's to join.
    const bool groupMayOpen = (node.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    // Example: a node with mode 0660 and group gid 20 yields that group's name, but mode 0600 or
    // gid 0 yields an empty group.
    if (!groupMayOpen || node.st_gid == 0)
        return PortDenial{path, {}};
    return PortDenial{path, GroupName(node.st_gid)};
}

void SetPortAccessCheck(PortAccessCheck check)
{
    // Assigning an empty std::function restores the system's check, because the test in
    // CheckPortAccess is then false.
    InstalledCheck() = std::move(check);
}

std::optional<PortDenial> CheckPortAccess(const std::string& portName)
{
    if (const PortAccessCheck& check = InstalledCheck())
        return check(portName);
    return SystemPortAccess(portName);
}

std::vector<PortDenial> DeniedPorts(const std::vector<ComPortInfo>& ports)
{
    std::vector<PortDenial> out;
    for (const ComPortInfo& port : ports)
        if (std::optional<PortDenial> denial = CheckPortAccess(port.devicePath))
            out.push_back(std::move(*denial));
    return out;
}

QString PortDenialNote(const std::vector<PortDenial>& denials)
{
    if (denials.empty())
        return {};
    // One line per group, naming its ports in their order.
    QStringList groups;
    // Kept parallel to `groups`: paths[i] lists the ports of groups[i], in first-seen order.
    std::vector<QStringList> paths;
    for (const PortDenial& denial : denials) {
        const QString group = QString::fromStdString(denial.group);
        qsizetype at = groups.indexOf(group);
        if (at < 0) {
            at = groups.size();
            groups << group;
            paths.emplace_back();
        }
        paths[static_cast<std::size_t>(at)] << QString::fromStdString(denial.devicePath);
    }
    QStringList lines;
    const QString user = LoginName();
    QStringList commands;
    // Ports no group opens come first, on a line of their own.
    if (const qsizetype none = groups.indexOf(QString()); none >= 0) {
        lines << QStringLiteral("You may not open %1, and joining its group would not let you: ask whoever "
                                "looks after this computer for the right to read and write it.")
                     .arg(paths[static_cast<std::size_t>(none)].join(QStringLiteral(", ")));
        // Both lists are trimmed together so their indexes stay aligned for the loop below.
        groups.removeAt(none);
        paths.erase(paths.begin() + none);
    }
    // With only unjoinable ports there is nothing to join, so no command line is added.
    if (groups.isEmpty())
        return lines.join(QLatin1Char('\n'));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringList& ports = paths[static_cast<std::size_t>(i)];
        lines << (ports.size() == 1
                      ? QStringLiteral("You may not open the port %1: it belongs to the group \"%2\".")
                      : QStringLiteral("You may not open the ports %1: they belong to the group \"%2\"."))
                     .arg(ports.join(QStringLiteral(", ")), groups[i]);
        commands << QStringLiteral("sudo adduser %1 %2").arg(user, groups[i]);
    }
    // Example: two ports in one group give a single "You may not open the ports A, B" line, then
    // "Join that group (sudo adduser <user> <group>), then log out and log in again."
    lines << QStringLiteral("Join %1 (%2), then log out and log in again.")
                 .arg(groups.size() == 1 ? QStringLiteral("that group") : QStringLiteral("those groups"),
                      commands.join(QStringLiteral("; ")));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace platform
