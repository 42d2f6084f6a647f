#pragma once
// A fixed name for a simulated processor's line: a symbolic link to the
// pseudo-terminal, whose own number changes from one start to the next. The
// programs are pointed at the name (SERIAL_EXTRA_PORTS=/tmp/simproc-line),
// so a command written down once works on every start.
//
// A name belongs to one simulator at a time: while a simulator runs, it
// holds a lock on its line (flock on the terminal, see LineLink.cpp), and a
// second simulator given the same name is refused, so a program linked
// through the name never reaches another simulator without notice. Two
// simulators run side by side under two names.
#include <memory>
#include <string>

namespace simproc {

class LineLink {
public:
    // Makes `name` a symbolic link to `target` (the line, such as
    // /dev/pts/5) and locks the line. A symbolic link of that name left
    // behind (its line gone, or a terminal no simulator holds) is replaced
    // in one step, so that the name never points nowhere while it is
    // replaced. A name whose line is still in use (another simulator's,
    // or one a program holds) and anything of that name that is not a
    // symbolic link are kept: the result is null with `error` filled, as it
    // is when the system refuses.
    static std::unique_ptr<LineLink> Make(const std::string& name, const std::string& target,
                                          std::string* error = nullptr);
    // Removes the link, unless it no longer points to the target (another
    // simulator took the name after this line was hung up), and lets the
    // line's lock go.
    ~LineLink();
    LineLink(const LineLink&) = delete;
    LineLink& operator=(const LineLink&) = delete;

    const std::string& Name() const { return name_; }

private:
    LineLink(std::string name, std::string target, int lock)
        : name_(std::move(name)), target_(std::move(target)), lock_(lock)
    {
    }

    std::string name_;
    std::string target_;
    int lock_ = -1;  // the line, open and locked while the link lives
};

}  // namespace simproc
