#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/SdkService.h"

namespace Platform {

/// What may be picked: a MIME type ("image/*", "image/png") or extensions ("png", ".ragdollmob").
struct FileFilter {
    std::string mimeType;
    std::vector<std::string> extensions;
};

/// Picks one file; the path (empty when cancelled) arrives later on the main loop. Also the
/// runtime permission requests (granted at once on the desktop).
class FilePickerService : public SdkService {
public:
    virtual bool HasReadPermission() const = 0;
    virtual void RequestReadPermission(std::function<void(bool granted)> done) = 0;
    virtual void RequestPermission(const std::string& permission, std::function<void(bool granted)> done) = 0;
    virtual void PickFile(const FileFilter& filter, std::function<void(std::string path)> done) = 0;
};

/// Draws an in-game prompt for a file path when no native dialog is installed; answer(path) is
/// called once (empty = cancelled).
class PathPromptPresenter {
public:
    virtual ~PathPromptPresenter() = default;
    virtual void Present(const std::string& title, const FileFilter& filter,
                         std::function<void(std::string path)> answer) = 0;
};

}  // namespace Platform
