/*
 * Tests the desktop versions of the platform services: service files, device, analytics, consent,
 * file picker and child processes. What a service stores goes into the fixture's folder, where the
 * tests read it back or replace it with bad data. Dialogs and the address opener are replaced by
 * scripted ones that answer at once, and Step plays the frames in which pending callbacks arrive.
 * Presenters and the dialog program list are static, so a test that changes them puts them back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/sdk/ChildProcess.h"
#include "platform/sdk/DesktopConsent.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/sdk/DesktopFilePicker.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/storage/FileStore.h"
#include "tests/platform/sdk/SdkFixture.h"

using namespace Platform;

namespace {

using DesktopServicesTest = Testing::SdkFixture;

// Two writers of one service file never leave a torn or empty file for a reader, and a failed
// write says so.
TEST_F(DesktopServicesTest, ServiceFilesAreReplacedWholeOrNotAtAll) {
    const std::string path = SdkFiles::PathOf("shared.json");
    // A document is 64 KiB of a single letter. A cut-off file fails to parse, and a mixture of the
    // two writers' text equals neither document.
    auto doc = [](char fill) { return nlohmann::json{{"id", std::string(64 * 1024, fill)}}; };
    // The file must exist before the reader starts, since a missing one reads as empty text and
    // would count as torn.
    ASSERT_TRUE(SdkFiles::WriteJson(path, doc('a')));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // With exceptions turned off a bad text gives a discarded value; an exception leaving
            // the thread would end the whole test program.
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded() || !(j == doc('a') || j == doc('b'))) ++torn;
            ++reads;
        }
    });
    auto writer = [&](char fill) {
        for (int i = 0; i < 150; ++i) EXPECT_TRUE(SdkFiles::WriteJson(path, doc(fill)));
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    // Set only after both writers have finished, so the reader is at work during all of their
    // writes.
    done = true;
    reader.join();
    // Without a single read the check for torn files would pass while proving nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);

    const std::string blocked = SdkFiles::PathOf("blocked.json");
    std::filesystem::create_directory(blocked);  // the rename cannot replace a folder
    std::string error;
    EXPECT_FALSE(SdkFiles::WriteJson(blocked, doc('c'), &error));
    EXPECT_FALSE(error.empty());
    // The subfolder does not exist yet; WriteJson has to create it.
    EXPECT_TRUE(SdkFiles::WriteJson(SdkFiles::PathOf("deeper/new.json"), doc('d')));
    size_t temporaries = 0;
    // The search covers subfolders and comes after the failed write, so that one must have removed
    // its temporary file as well.
    for (auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().filename().string().find(FileStore::kTempMarker) != std::string::npos) ++temporaries;
    EXPECT_EQ(temporaries, 0u);
}

TEST_F(DesktopServicesTest, DeviceIdPersistsAndAddressesAreChecked) {
    std::string id;
    {
        // The first device is gone before the second is made, so an equal id can only have come
        // from storage.
        DesktopDevice d;
        id = d.DeviceId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    DesktopDevice d;
    EXPECT_EQ(d.DeviceId(), id);
    EXPECT_NE(DesktopDevice::NewId(), id);

    std::vector<std::string> opened;
    // Records the address instead of starting a browser. The single entry expected below also
    // proves that none of the refused addresses got this far.
    d.opener = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    // These cover other schemes, a missing host, a space inside, a leading dash that a helper
    // program could take for an option, and a line break.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "-x https://a", "https://a\n--help"})
        EXPECT_FALSE(d.OpenUrl(bad)) << bad;
    EXPECT_TRUE(d.OpenUrl("https://example.org/page?x=1"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page?x=1"});
    EXPECT_EQ(d.StoreAddress(), "https://play.google.com/store/apps/details?id=com.ragdoll.sandbox");
    d.reachabilityOverride = false;
    EXPECT_FALSE(d.IsReachable());
    d.reachabilityOverride = true;
    EXPECT_TRUE(d.IsReachable());
}

TEST_F(DesktopServicesTest, AnalyticsWritesJsonLines) {
    AnalyticsService& a = Sdk::Analytics();
    // The byte 0xff is not valid UTF-8, which the JSON library refuses to write by default. The
    // event must still come out as a line that parses.
    a.LogEvent("store_download", AnalyticsService::TextParams{{"item", "7"}, {"bad", "\xff"}});
    a.LogEvent("ad_impression", AnalyticsService::Params{{"ad_source", std::string("HouseFirst")}, {"value", 0.5}});
    a.LogAdRevenue({"HouseFirst", "rw", "REWARDED", "FreeCoins", 0.02, "USD", "applovin_max_sdk"});
    // The file is read while the service is still alive, so a line has to be on disk by the time
    // its log call returns.
    std::ifstream in(folder + "/analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // Each line is parsed by itself and must be a complete document; a broken one throws and fails
    // the test.
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "store_download");
    EXPECT_EQ(lines[0]["params"]["item"], "7");
    EXPECT_EQ(lines[0]["service"], "analytics");
    // Each parameter keeps its own type.
    EXPECT_TRUE(lines[1]["params"]["value"].is_number());
    EXPECT_EQ(lines[1]["params"]["value"], 0.5);
    EXPECT_EQ(lines[1]["params"]["ad_source"], "HouseFirst");
    EXPECT_EQ(lines[2]["adRevenue"]["placement"], "FreeCoins");
    EXPECT_DOUBLE_EQ(lines[2]["adRevenue"]["revenue"].get<double>(), 0.02);
    EXPECT_EQ(lines[2]["adRevenue"]["source"], "applovin_max_sdk");
}

// Answers from inside Present, so the consent code must cope with a callback that comes before the
// call returns.
struct ScriptedConsent : ConsentPresenter {
    bool accept = true;
    int asked = 0;
    void Present(const std::string&, std::function<void(bool)> answer) override {
        ++asked;
        answer(accept);
    }
};

TEST_F(DesktopServicesTest, ConsentAnswerIsStored) {
    ScriptedConsent presenter;
    DesktopConsent::SetPresenter(&presenter);
    {
        DesktopConsent c;
        // Starts with a text because success is reported as no error; left empty, it could not
        // show whether the callback ran.
        std::optional<std::string> updateError = "unset";
        std::shared_ptr<ConsentForm> form;
        ConsentRequest r;
        r.debugGeography = DebugGeography::EEA;
        c.RequestInfoUpdate(r, [&](std::optional<std::string> e) {
            updateError = e;
            // The form is asked for only from within the update's callback, so the two frames
            // below have to carry both answers, one after the other.
            c.LoadForm([&](std::shared_ptr<ConsentForm> f, std::optional<std::string>) { form = f; });
        });
        Sdk::EnsureRunning();
        Step(2);
        EXPECT_EQ(updateError, std::nullopt);
        ASSERT_TRUE(form);
        bool shown = false;
        form->Show([&](std::optional<std::string> e) { shown = !e; });
        Step();
        EXPECT_TRUE(shown);
        EXPECT_EQ(c.status(), ConsentStatus::Obtained);
    }
    // A new object without any request made on it knows the answer, so it was read from the stored
    // file.
    DesktopConsent again;
    EXPECT_EQ(again.status(), ConsentStatus::Obtained);
    DesktopConsent::SetPresenter(nullptr);
    // A hand-edited answer of another type is no answer (it used to throw from the constructor).
    WriteFile("consent.json", R"({"status": 5})");
    std::unique_ptr<DesktopConsent> edited;
    ASSERT_NO_THROW(edited = std::make_unique<DesktopConsent>());
    EXPECT_EQ(edited->status(), ConsentStatus::Unknown);
}

// Gives the picker whatever path the test has set, as a user might type it.
struct ScriptedPrompt : PathPromptPresenter {
    std::string answer;
    void Present(const std::string&, const FileFilter&, std::function<void(std::string)> a) override { a(answer); }
};

TEST_F(DesktopServicesTest, FilePickerFallsBackToThePromptAndChecksTheAnswer) {
    auto saved = DesktopFilePicker::dialogPrograms;
    // With no dialog program to try, the picker has only the prompt left.
    DesktopFilePicker::dialogPrograms.clear();
    ScriptedPrompt prompt;
    DesktopFilePicker::SetPresenter(&prompt);
    WriteFile("face.PNG", "x");
    WriteFile("notes.txt", "x");
    DesktopFilePicker picker;
    Sdk::EnsureRunning();
    // The capital extension in face.PNG still counts as an image. A file of another type, a
    // missing file and a folder all come back as an empty path.
    struct Case {
        std::string answer, expected;
    } cases[] = {
        {folder + "/face.PNG", folder + "/face.PNG"},
        {folder + "/notes.txt", ""},
        {folder + "/missing.png", ""},
        {folder, ""},
    };
    for (auto& c : cases) {
        prompt.answer = c.answer;
        // Tells a callback that never came from one that reported an empty path.
        std::string got = "unset";
        picker.PickFile({"image/*", {}}, [&](std::string p) { got = p; });
        Step();
        EXPECT_EQ(got, c.expected) << c.answer;
    }
    EXPECT_EQ(DesktopFilePicker::DialogArguments("zenity", {"", {".ragdollmob"}}),
              (std::vector<std::string>{"zenity", "--file-selection", "--title=Choose a file",
                                        "--file-filter=*.ragdollmob"}));
    DesktopFilePicker::SetPresenter(nullptr);
    DesktopFilePicker::dialogPrograms = saved;
}

TEST_F(DesktopServicesTest, HelperProgramsGetArgumentsVerbatim) {
    // A shell would run the substitution and end the command at the semicolon. Here echo receives
    // each argument unchanged and joins them with spaces.
    auto p = ChildProcess::Start({"echo", "$(id)", ";", "a b"}, true);
    ASSERT_TRUE(p);
    std::optional<int> code;
    // Polls without blocking, with 2000 pauses of at least a millisecond; a child that hangs fails
    // the test after some seconds instead of stopping it for good.
    for (int i = 0; i < 2000 && !code; ++i) {
        code = p->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(p->output(), "$(id) ; a b\n");
    // A program that cannot be found is reported by Start itself, not by a later exit code.
    EXPECT_EQ(ChildProcess::Start({"no-such-program-here"}, false), nullptr);
}

}  // namespace
