/*
 * Forms the save and suspend file names from sanitised company and product names, and the
 * second-copy message; GameHost puts the folder in front of the names.
 */
#include "app/GameFiles.h"

#include "platform/DataFolder.h"

namespace zt {

std::string SaveFileName(std::string_view company, std::string_view product) {
    return SanitizePathPart(company) + "." + SanitizePathPart(product) + ".savedata.json";
}

std::string SuspendFileName(std::string_view company, std::string_view product) {
    return SanitizePathPart(company) + "." + SanitizePathPart(product) + ".suspended.json";
}

std::string SecondCopyError(const std::string& folder) {
    return "別のザルトゥーガがこのデータフォルダを使用中: " + folder;
}

} // namespace zt
