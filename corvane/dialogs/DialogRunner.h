#pragma once
// Corvane's setting dialogs run through the platform's dialog hooks.
#include "platform/ui/DialogRunner.h"

namespace corvane {

using platform::DialogHook;

}  // namespace corvane
