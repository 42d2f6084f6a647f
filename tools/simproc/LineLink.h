#pragma once
// A fixed name for a simulated processor's line: a symbolic link to the
// pseudo-terminal, whose own number changes from one start to the next. The
// programs are pointed at the name (SERIAL_EXTRA_PORTS=/tmp/simproc-line),
// so a command written down once works on every start.
#include <memory>
#include <string>

namespace simproc {

class LineLink {
public:
    // Makes `name` a symbolic link to `target`, replacing a symbolic link
    // of that name (one left behind by a simulator that was killed), in one
    // step, so that the name never points nowhere while it is replaced.
    // Anything else of that name is kept and the result is null with
    // `error` filled, as it is when the system refuses.
    static std::unique_ptr<LineLink> Make(const std::string& name, const std::string& target,
                                          std::string* error = nullptr);
    // Removes the link, unless it no longer points to the target (another
    // simulator took the name meanwhile).
    ~LineLink();
    LineLink(const LineLink&) = delete;
    LineLink& operator=(const LineLink&) = delete;

    const std::string& Name() const { return name_; }

private:
    LineLink(std::string name, std::string target) : name_(std::move(name)), target_(std::move(target)) {}

    std::string name_;
    std::string target_;
};

}  // namespace simproc
