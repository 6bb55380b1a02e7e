#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "playfield/SaveGroupFile.h"

// A saved group from the store or another player: the reader refuses it with a reason or
// accepts a group that passes its checks, writes a text that is accepted again, and writes
// that text again unchanged. Whatever the text, a file id made from it stays a plain name.
int Fuzz::GroupFile(const uint8_t* data, size_t size) {
    using Tumbleworks::SaveGroupFile;
    FuzzSupport::Begin();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto id = SaveGroupFile::MakeFileId(text.substr(0, 256)))
        FuzzSupport::Check(SaveGroupFile::IsFileId(*id) && id->find_first_of("/\\.") == std::string::npos,
                           "a file id is a plain name");
    Tumbleworks::ModelGroupObjectData group;
    Platform::RecordStatus status = SaveGroupFile::Read(text, group);
    FuzzSupport::Check(status || !status.error.empty(), "a refused group file says why");
    if (!status) return 0;
    FuzzSupport::Check(static_cast<bool>(SaveGroupFile::Validate(group)), "an accepted group passes its checks");
    std::string written = SaveGroupFile::Write(group);
    if (written.size() > SaveGroupFile::kMaxFileBytes) return 0;  // the saver refuses to write it
    Tumbleworks::ModelGroupObjectData again;
    FuzzSupport::Check(static_cast<bool>(SaveGroupFile::Read(written, again)), "an accepted group reads back");
    FuzzSupport::Check(SaveGroupFile::Write(again) == written, "a group read back writes the same text");
    return 0;
}
