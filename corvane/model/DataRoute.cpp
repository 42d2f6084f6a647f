/*
 * Gives the two routes their records' names and channel numbers: inputs "A" onward from channel 0,
 * outputs "Box1" onward from channel 4.
 */
#include "corvane/model/DataRoute.h"

#include <string>

namespace corvane {

CInDataRoute::CInDataRoute()
    : CDataRoute([](int i) { return platform::ByteString(1, static_cast<char>('A' + i)); }, 0)
{
}

COutDataRoute::COutDataRoute()
    : CDataRoute([](int i) { return platform::ByteString("Box" + std::to_string(i + 1)); }, 4)
{
}

}  // namespace corvane
