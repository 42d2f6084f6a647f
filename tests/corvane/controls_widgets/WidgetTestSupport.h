#pragma once
// Shared pieces of the drawn controls' tests: a holder window that records
// what its controls post, and helpers that play mouse and focus events.
#include "support/WidgetEvents.h"

namespace controltests {

using testsupport::Deliver;
using testsupport::FocusIn;
using testsupport::FocusOut;
using testsupport::Holder;
using testsupport::Hover;
using testsupport::Key;
using testsupport::Mouse;
using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

}  // namespace controltests
