#pragma once
// Stands the port layer's access check in for a user outside the group that
// owns some lines: the lines named here are refused as the system refuses a
// node whose group this user is not in, whatever rights the test runs with
// (root may open anything). The system's check returns at the end of the
// scope.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial/PortAccess.h"

namespace testsupport {

class DeniedLines {
public:
    explicit DeniedLines(std::vector<std::string> paths, std::string group = "dialout")
        : paths_(std::move(paths)), group_(std::move(group))
    {
        platform::SetPortAccessCheck([this](const std::string& name) -> std::optional<platform::PortDenial> {
            const std::string path = platform::PortNodePath(name);
            ++asked_;
            if (std::ranges::find(paths_, path) == paths_.end())
                return std::nullopt;
            return platform::PortDenial{path, group_};
        });
    }
    ~DeniedLines() { platform::SetPortAccessCheck(nullptr); }
    DeniedLines(const DeniedLines&) = delete;
    DeniedLines& operator=(const DeniedLines&) = delete;

    // How often the port layer asked.
    int Asked() const { return asked_; }

private:
    std::vector<std::string> paths_;
    std::string group_;
    int asked_ = 0;
};

}  // namespace testsupport
