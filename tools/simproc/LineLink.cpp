#include "tools/simproc/LineLink.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace simproc {

namespace {

// Where `name` points, or nothing when it is not a symbolic link.
std::string LinkTarget(const std::string& name)
{
    char buffer[4096];
    const ssize_t n = ::readlink(name.c_str(), buffer, sizeof buffer);
    return n > 0 && static_cast<std::size_t>(n) < sizeof buffer ? std::string(buffer, static_cast<std::size_t>(n))
                                                                : std::string();
}

// Opens the terminal `path` names (following a link) without making it
// anyone's controlling terminal and without waiting for a carrier.
int OpenTerminal(const std::string& path)
{
    return ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

// Why the line the existing link `name` points at is still in use, or
// nothing when the link is stale and may be replaced.
//
// A running simulator holds an exclusive flock on its line (Make below), so
// the test is whether that lock can be taken:
// - the link's target is gone (a pseudo-terminal's /dev/pts entry goes when
//   its master side closes, so a simulator that ended, was killed or hung
//   up leaves a link to nothing), or it is not a terminal: stale;
// - the lock is held: another simulator still serves the line: in use;
// - the terminal opens and its lock is free: no simulator holds it; the
//   number went to some other terminal since: stale;
// - the terminal exists but cannot be opened (a program holds it
//   exclusively, or it is another user's): in use, since which it is
//   cannot be told.
// A lock, rather than the target's mere existence, tells a simulator's line
// from a terminal that took its number after it; and a lock goes with the
// process however it ends, so a killed simulator never leaves its name
// taken.
std::string LineInUse(const std::string& name)
{
    const int fd = OpenTerminal(name);
    if (fd < 0) {
        const int why = errno;
        if (why == ENOENT || why == ENOTDIR || why == ENXIO || why == EIO || why == ELOOP)
            return {};
        return "the line it names, " + LinkTarget(name) + ", is in use (" + std::strerror(why) + ")";
    }
    std::string inUse;
    if (::isatty(fd) && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        inUse = "it names " + LinkTarget(name) + ", the line of another simproc still running";
    ::close(fd);
    return inUse;
}

}  // namespace

std::unique_ptr<LineLink> LineLink::Make(const std::string& name, const std::string& target, std::string* error)
{
    const auto fail = [&](const std::string& what) -> std::unique_ptr<LineLink> {
        if (error)
            *error = what;
        return nullptr;
    };
    if (name.empty())
        return fail("no name for the line");
    struct stat st {};
    const bool exists = ::lstat(name.c_str(), &st) == 0;
    if (exists && !S_ISLNK(st.st_mode))
        return fail(name + " exists and is not a symbolic link; it is left as it is");
    if (exists) {
        const std::string inUse = LineInUse(name);
        if (!inUse.empty())
            return fail(name + " is taken: " + inUse +
                        ". Stop that one, or give this simulator another name (--link " + name + "-2).");
    }
    const int lock = OpenTerminal(target);
    if (lock < 0)
        return fail("cannot open " + target + ": " + std::strerror(errno));
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const std::string why = std::strerror(errno);
        ::close(lock);
        return fail("cannot lock " + target + ": " + why);
    }
    const auto failUnlocked = [&](const std::string& what) {
        ::close(lock);
        return fail(what);
    };
    if (!exists) {
        // A new name is made where it is: two simulators started at once
        // with it cannot both have it.
        if (::symlink(target.c_str(), name.c_str()) != 0)
            return failUnlocked("cannot make " + name + ": " + std::strerror(errno));
    } else {
        // A stale link is replaced by one made under a name of its own
        // beside it, then renamed over it: rename replaces a link in one step.
        const std::string fresh = name + ".new" + std::to_string(::getpid());
        ::unlink(fresh.c_str());
        if (::symlink(target.c_str(), fresh.c_str()) != 0)
            return failUnlocked("cannot make " + fresh + ": " + std::strerror(errno));
        if (::rename(fresh.c_str(), name.c_str()) != 0) {
            const std::string why = std::strerror(errno);
            ::unlink(fresh.c_str());
            return failUnlocked("cannot make " + name + ": " + why);
        }
    }
    return std::unique_ptr<LineLink>(new LineLink(name, target, lock));
}

LineLink::~LineLink()
{
    if (LinkTarget(name_) == target_)
        ::unlink(name_.c_str());
    ::close(lock_);
}

}  // namespace simproc
