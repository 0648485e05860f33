/*
 * Deletes a mark once Release has dropped its last holder.
 */
#include "platform/Ref.h"

namespace zt {

void ObjectLife::Free(Mark* mark) {
    std::unique_ptr<Mark> last(mark);
}

} // namespace zt
