#pragma once
// The designers' import of a tab-separated translation table: Parser keeps the table as JSON in the
// preferences store under "LOCALIZATION_DATA"; AutoInitLocalizationComponent adds the stored terms to a
// language source. An authoring tool: no screen of the game calls it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class LanguageSource;
}

namespace swarmline {

struct DataParse {
    std::string key;
    std::vector<std::string> values;
};

/// The whole table as stored: {"_data":[{"key":...,"values":[...]}, ...]}, terms in order of first appearance.
struct ArrDataParse {
    std::vector<DataParse> _data;

    std::string ToJson() const;
    /// None when the text is not such a table.
    static std::optional<ArrDataParse> FromJson(std::string_view text);
};

class Parser {
public:
    static constexpr const char* kKey = "LOCALIZATION_DATA";
    /// Where the designers keep the table, under the asset folder.
    static std::filesystem::path TablePath();

    /// Reads the table now and parses it after one scaled second, as a routine of the owner.
    static void TryParse(engine::Component& owner, const std::filesystem::path& table = TablePath());
    /// Reads and parses at once; false when the file cannot be read.
    static bool TryParseEdit(const std::filesystem::path& table = TablePath());
    /// Parses a table's text and stores it: the first cell of a line (trimmed) is the key, the rest its
    /// translations as written; a repeated key keeps its first translations.
    static std::vector<DataParse> Parse(std::string_view text);
    /// The stored table by key, rebuilt on each call; none when nothing is stored or it is unreadable.
    static std::optional<std::map<std::string, std::vector<std::string>>> Dic();
    /// The stored terms in their order of first appearance.
    static std::optional<std::vector<DataParse>> Stored();
};

class AutoInitLocalizationComponent : public engine::Component {
public:
    static constexpr int kTranslations = 16;  ///< Columns a term of the language source carries.
    std::string key;
    engine::LanguageSource* langData = nullptr;

    /// Adds every stored term that the source lacks, with exactly 16 translations.
    void AddDictionaryLangue();
    /// The stored table when `key` is set and present in it.
    std::optional<std::map<std::string, std::vector<std::string>>> InitKey();
    /// A term of ours has one form for every device.
    static constexpr const char* kDefaultSpecialization = "Any";
    /// Logs, as errors, the first term, its form and the first language of the game's language source,
    /// or that no table has been loaded into it.
    void InitLocalizationSource();
    /// The same for langData, or why there is none.
    void CheckData();
    /// Logs, as an error, the type of the first text on this object or below it, which is what a
    /// translated term is written into.
    void GetDataLocalize();
};

}  // namespace swarmline
