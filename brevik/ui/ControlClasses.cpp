#include "brevik/ui/ControlClasses.h"

#include "platform/ui/FormBuilder.h"

namespace brevik {

void RegisterControlClasses()
{
}

}  // namespace brevik
