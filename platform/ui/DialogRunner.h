#pragma once
// A modal dialog as one function its window calls:
//
//   std::optional<Result> RunXxxDialog(QWidget* parent, inputs...);
//
// a value when the user ended the dialog with OK (what the caller then acts
// on), nothing when he cancelled. Each such function owns one DialogHook:
// while a hook is installed the function answers through it and shows
// nothing, so that tests script the user's answer without a modal loop.
//
//   DialogHook<DeviceChoice, QWidget*, const DeviceDlgInput&>& DeviceDialogHook();
//
//   auto scope = DeviceDialogHook().Install([](QWidget*, const DeviceDlgInput&) {
//       return std::optional<DeviceChoice>(DeviceChoice{...});
//   });
#include <functional>
#include <optional>
#include <utility>

namespace platform {

template <class Result, class... Args>
class DialogHook {
public:
    using Function = std::function<std::optional<Result>(Args...)>;

    // The installed hook's answer, or else `show`'s (the real dialog).
    template <class Show>
    std::optional<Result> Run(Show&& show, Args... args) const
    {
        if (hook_)
            return hook_(std::forward<Args>(args)...);
        return std::forward<Show>(show)(std::forward<Args>(args)...);
    }

    // Installs `hook` (an empty one: none) and returns the one it replaces.
    Function Set(Function hook)
    {
        std::swap(hook, hook_);
        return hook;
    }
    bool IsSet() const { return static_cast<bool>(hook_); }

    // A hook installed for the life of this object; the previous one comes
    // back afterwards.
    class Scope {
    public:
        Scope(DialogHook& owner, Function hook) : owner_(&owner), previous_(owner.Set(std::move(hook))) {}
        ~Scope()
        {
            if (owner_)
                owner_->Set(std::move(previous_));
        }
        Scope(Scope&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)), previous_(std::move(other.previous_)) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;

    private:
        DialogHook* owner_;
        Function previous_;
    };
    [[nodiscard]] Scope Install(Function hook) { return Scope(*this, std::move(hook)); }

private:
    Function hook_;
};

}  // namespace platform
