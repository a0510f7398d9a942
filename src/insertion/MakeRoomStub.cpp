// Until the widening walk is built, an insertion makes no room.
#include "insertion/MakeRoom.h"

namespace tz {

void MakeRoomForInsertion(Context&) {}

}  // namespace tz
