/*
 * Lets the player choose one file through an external dialog program, or through an in-game prompt
 * when no dialog starts. PickFile stores the request and marks the picker busy; Tick polls the
 * running dialog, and both routes end in Deliver. Deliver checks the path against the stored
 * filter, frees the picker and queues the answer. An empty path stands for cancelled, refused or
 * not matching.
 */
#include "platform/sdk/DesktopFilePicker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/sdk/MainThreadDispatcher.h"

namespace Platform {

namespace {
PathPromptPresenter* g_presenter = nullptr;

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

void Reply(const std::function<void(bool)>& done, bool v) {
    if (done) MainThreadDispatcher::Enqueue([done, v] { done(v); });
}
}  // namespace

void DesktopFilePicker::SetPresenter(PathPromptPresenter* p) { g_presenter = p; }

void DesktopFilePicker::RequestReadPermission(std::function<void(bool)> done) { Reply(done, true); }

void DesktopFilePicker::RequestPermission(const std::string&, std::function<void(bool)> done) { Reply(done, true); }

// Turns ".PNG" into "png" and drops entries with slashes, stars or spaces, which would change the
// meaning of the dialog pattern. An empty result means no restriction, both in Matches and in
// DialogArguments.
std::vector<std::string> DesktopFilePicker::Extensions(const FileFilter& filter) {
    std::vector<std::string> out;
    for (auto e : filter.extensions) {
        e = Lower(e);
        if (!e.empty() && e[0] == '.') e.erase(0, 1);
        if (!e.empty() && e.find_first_of("/\\* ") == std::string::npos) out.push_back(e);
    }
    std::string mime = Lower(filter.mimeType);
    if (mime == "image/*") out.insert(out.end(), {"png", "jpg", "jpeg"});
    else if (mime == "image/png") out.push_back("png");
    else if (mime == "image/jpeg") out.insert(out.end(), {"jpg", "jpeg"});
    return out;
}

bool DesktopFilePicker::Matches(const std::string& path, const FileFilter& filter) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    auto exts = Extensions(filter);
    if (exts.empty()) return true;
    std::string ext = Lower(std::filesystem::path(path).extension().string());
    if (!ext.empty()) ext.erase(0, 1);
    return std::find(exts.begin(), exts.end(), ext) != exts.end();
}

std::vector<std::string> DesktopFilePicker::DialogArguments(const std::string& program, const FileFilter& filter) {
    std::string patterns;
    // For png and jpg this builds "*.png *.jpg".
    for (auto& e : Extensions(filter)) patterns += (patterns.empty() ? "*." : " *.") + e;
    if (program == "kdialog") {
        std::vector<std::string> a{"kdialog", "--getopenfilename", "."};
        if (!patterns.empty()) a.push_back(patterns);
        return a;
    }
    std::vector<std::string> a{"zenity", "--file-selection", "--title=Choose a file"};
    if (!patterns.empty()) a.push_back("--file-filter=" + patterns);
    return a;
}

void DesktopFilePicker::PickFile(const FileFilter& filter, std::function<void(std::string)> done) {
    // The second request is answered with an empty path, while the first keeps its filter and
    // callback.
    if (busy_) {  // one dialog at a time
        if (done) MainThreadDispatcher::Enqueue([done] { done({}); });
        return;
    }
    busy_ = true;
    filter_ = filter;
    done_ = std::move(done);
    for (auto& program : dialogPrograms) {
        if (ChildProcess::FindInPath(program).empty()) continue;
        dialog_ = ChildProcess::Start(DialogArguments(program, filter), true);
        // If a program is found but does not start, the loop tries the next one and then the
        // prompt.
        if (dialog_) return;
    }
    if (g_presenter) {
        LifetimeToken::Watcher alive = lifetime_.watch();
        g_presenter->Present("Choose a file", filter, [this, alive](std::string path) {
            if (!alive.expired()) Deliver(std::move(path));
        });
        return;
    }
    Deliver({});
}

void DesktopFilePicker::Tick() {
    if (!dialog_) return;
    auto code = dialog_->Poll();
    if (!code) return;
    // A non-zero exit code counts as cancelled, and whatever the dialog printed is ignored.
    std::string path = *code == 0 ? dialog_->output() : std::string();
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    dialog_.reset();
    Deliver(std::move(path));
}

void DesktopFilePicker::Deliver(std::string path) {
    // Drops a repeated answer, since the first one already cleared busy_.
    if (!busy_) return;
    busy_ = false;
    // Needed even after a filtered dialog, because the player may have typed a path or the file
    // may be gone.
    if (!Matches(path, filter_)) path.clear();
    auto done = std::move(done_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    done_ = nullptr;
    if (done) MainThreadDispatcher::Enqueue([done, path] { done(path); });
}

}  // namespace Platform
