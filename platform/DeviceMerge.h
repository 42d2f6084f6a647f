#pragma once
// How a read of the device meets a setting the user may have edited while
// the read ran (both programs' records use it, field by field).

namespace platform {

// A field of a group whose changed flag is down (`held` false) takes the
// device's value. In a group the user changed since the link started a
// field that still equals its copy taken at the link's start (`atLink`)
// takes the device's value too; one that differs is the user's edit and
// stays, to be sent with the device's values around it.
template <class T>
void TakeDeviceField(T& field, const T& device, const T& atLink, bool held)
{
    if (!held || field == atLink)
        field = device;
}

}  // namespace platform
