#include "services/WholeFileWrites.h"

#include "platform/FileWriter.h"
#include "platform/Log.h"

namespace zt {

WholeFileWrites::WholeFileWrites(std::string path, Log& log, FileWriter* writer)
    : path_(std::move(path)), log_(log), writer_(writer) {}

void WholeFileWrites::Write(std::string bytes) {
    if (writer_ == nullptr) {
        WriteFileAtomic(path_, bytes, log_);
        return;
    }
    // The log belongs to the frame thread: a failed write is told by the next one, from here.
    if (lastWrite_.valid() && !lastWrite_.get().ok) {
        log_.Error("ファイル保存失敗: " + lastWrite_.get().error);
    }
    lastWrite_ = writer_->Submit<WriteResult>(
        [path = path_, bytes = std::move(bytes)] { return TryWriteFileAtomic(path, bytes, KeepBackup::No); });
}

} // namespace zt
