#include <string_view>

#include "framework/CSVSerializer.h"
#include "framework/GameDataMgr.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "services/NotificationMgr.h"

namespace {
// One field of every kind a table cell can fill.
struct EveryKind {
    float single = 0;
    double real = 0;
    int32_t whole = 0;
    int64_t wide = 0;
    int16_t narrow = 0;
    bool flag = false;
    BackgroundType kind = BackgroundType::Default;
    std::string text;
    std::vector<float> numbers;
    std::vector<std::string> words;
};
}  // namespace

template <>
struct Platform::RecordFields<EveryKind> {
    using R = EveryKind;
    static constexpr auto fields = std::tuple{
        Field("single", &R::single),   Field("real", &R::real),  Field("whole", &R::whole), Field("wide", &R::wide),
        Field("narrow", &R::narrow),   Field("flag", &R::flag),  Field("kind", &R::kind),   Field("text", &R::text),
        Field("numbers", &R::numbers), Field("words", &R::words)};
};

namespace {
// A table read as one record type: only CSVSerializer::Error may come out (the loaders catch
// that one alone).
template <class T>
void ReadAs(std::string_view text) {
    try {
        CSVSerializer::Deserialize<T>(text);
    } catch (const CSVSerializer::Error&) {
    }
}
}  // namespace

int Fuzz::CsvTable(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAs<EveryKind>(text);
    using Data = VexaFramework::GameDataMgr;
    ReadAs<Data::DataItem>(text);
    ReadAs<Data::DataCharacter>(text);
    ReadAs<Data::DataAction>(text);
    ReadAs<Data::DataBackground>(text);
    ReadAs<Data::DataWheather>(text);
    ReadAs<Data::DataFreeCoin>(text);
    ReadAs<VexaFramework::NotificationMgr::ContentNotification>(text);
    return 0;
}
