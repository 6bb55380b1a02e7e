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
void ReadAs(const CSVSerializer::Rows& rows) {
    try {
        CSVSerializer::CreateArray<T>(rows);
    } catch (const CSVSerializer::Error&) {
    }
}
}  // namespace

int Fuzz::CsvTable(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Deserialize is these two steps. One record type an input, picked by its first byte: reading
    // every input as all eight made a long table cost eight tables, for no path the fuzzer does
    // not reach as well one type at a time.
    CSVSerializer::Rows rows;
    try {
        rows = CSVSerializer::ParseCSV(text, ',');
    } catch (const CSVSerializer::Error&) {
        return 0;
    }
    using Data = VexaFramework::GameDataMgr;
    switch (data[0] % 8) {
        case 0:
            ReadAs<EveryKind>(rows);
            break;
        case 1:
            ReadAs<Data::DataItem>(rows);
            break;
        case 2:
            ReadAs<Data::DataCharacter>(rows);
            break;
        case 3:
            ReadAs<Data::DataAction>(rows);
            break;
        case 4:
            ReadAs<Data::DataBackground>(rows);
            break;
        case 5:
            ReadAs<Data::DataWheather>(rows);
            break;
        case 6:
            ReadAs<Data::DataFreeCoin>(rows);
            break;
        default:
            ReadAs<VexaFramework::NotificationMgr::ContentNotification>(rows);
            break;
    }
    return 0;
}
