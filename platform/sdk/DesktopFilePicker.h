#pragma once
#include <memory>

#include "platform/core/LifetimeToken.h"
#include "platform/sdk/ChildProcess.h"
#include "platform/sdk/FilePickerService.h"

namespace Platform {

/// Desktop file picker: zenity or kdialog when installed (started with an argument vector and
/// polled every frame, never blocking the loop), otherwise the path prompt presenter. The answer
/// is accepted only when it names an existing regular file matching the filter.
class DesktopFilePicker : public FilePickerService {
public:
    bool HasReadPermission() const override { return true; }
    void RequestReadPermission(std::function<void(bool)> done) override;
    void RequestPermission(const std::string& permission, std::function<void(bool)> done) override;
    void PickFile(const FileFilter& filter, std::function<void(std::string)> done) override;
    void Tick() override;

    static void SetPresenter(PathPromptPresenter* presenter);
    /// Argument vector for the dialog program ("zenity" or "kdialog").
    static std::vector<std::string> DialogArguments(const std::string& program, const FileFilter& filter);
    /// Extensions the filter allows, lower case without dot (MIME image types expand).
    static std::vector<std::string> Extensions(const FileFilter& filter);
    static bool Matches(const std::string& path, const FileFilter& filter);
    /// Dialog programs looked for, in order (tests may empty it).
    static inline std::vector<std::string> dialogPrograms{"zenity", "kdialog"};

private:
    void Deliver(std::string path);
    std::unique_ptr<ChildProcess> dialog_;
    FileFilter filter_;
    std::function<void(std::string)> done_;
    bool busy_ = false;
    LifetimeToken lifetime_;  // a late prompt answer after destruction is dropped
};

}  // namespace Platform
