#pragma once
// A window that holds Brevik's controls in tests and keeps what they tell it,
// and the mouse, key and focus events a user would cause.
#include "support/WidgetEvents.h"

namespace brevikuitests {

using testsupport::Holder;
using testsupport::FocusOut;
using testsupport::Key;
using testsupport::Mouse;

}  // namespace brevikuitests
