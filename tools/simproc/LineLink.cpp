#include "tools/simproc/LineLink.h"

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
    if (::lstat(name.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
        return fail(name + " exists and is not a symbolic link; it is left as it is");
    // Made under a name of its own beside the final one, then renamed over
    // it: rename replaces a link in one step.
    const std::string fresh = name + ".new" + std::to_string(::getpid());
    ::unlink(fresh.c_str());
    if (::symlink(target.c_str(), fresh.c_str()) != 0)
        return fail("cannot make " + fresh + ": " + std::strerror(errno));
    if (::rename(fresh.c_str(), name.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(fresh.c_str());
        return fail("cannot make " + name + ": " + why);
    }
    return std::unique_ptr<LineLink>(new LineLink(name, target));
}

LineLink::~LineLink()
{
    if (LinkTarget(name_) == target_)
        ::unlink(name_.c_str());
}

}  // namespace simproc
