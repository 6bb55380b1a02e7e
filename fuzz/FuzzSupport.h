#pragma once
#include <filesystem>
#include <string_view>

namespace Fuzz {

/// What every fuzz target shares: a silent log (millions of runs would flood it), a scratch
/// folder of this process for loaders that read files, and the check that reports a finding.
class FuzzSupport {
public:
    /// Called at the start of every run; sets things up on the first.
    static void Begin();
    /// A folder of this process, on a memory file system when there is one (files are written
    /// and synced on every run).
    static const std::filesystem::path& Scratch();
    /// Writes bytes to Scratch() / name and returns the path.
    static std::filesystem::path WriteScratch(std::string_view name, std::string_view bytes);
    /// A property that must hold for any input: aborts with the message when it does not.
    static void Check(bool ok, const char* what);
};

}  // namespace Fuzz
