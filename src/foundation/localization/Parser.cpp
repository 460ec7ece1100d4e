#include "foundation/localization/Parser.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/localization/LanguageSource.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "platform/Preferences.h"

namespace swarmline {
namespace {

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n\f\v");
    return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

engine::Routine ParseLater(std::string text) {
    co_await engine::Seconds{1};
    Parser::Parse(text);
}

}  // namespace

std::filesystem::path Parser::TablePath() { return platform::AssetFolder() / "localization" / "SourceTranslate.txt"; }

std::string ArrDataParse::ToJson() const {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const DataParse& t : _data) data.push_back({{"key", t.key}, {"values", t.values}});
    return nlohmann::ordered_json{{"_data", data}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ArrDataParse> ArrDataParse::FromJson(std::string_view text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("_data") || !doc["_data"].is_array()) return std::nullopt;
    ArrDataParse table;
    for (const auto& t : doc["_data"]) {
        if (!t.is_object() || !t.contains("key") || !t["key"].is_string() || !t.contains("values") ||
            !t["values"].is_array())
            return std::nullopt;
        DataParse term{t["key"].get<std::string>(), {}};
        for (const auto& v : t["values"]) {
            if (!v.is_string()) return std::nullopt;
            term.values.push_back(v.get<std::string>());
        }
        table._data.push_back(std::move(term));
    }
    return table;
}

std::vector<DataParse> Parser::Parse(std::string_view text) {
    std::vector<DataParse> terms;
    std::map<std::string, size_t, std::less<>> seen;
    for (std::string_view line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto cells = Split(line, '\t');
        DataParse term{Trim(cells[0]), {}};
        if (seen.count(term.key)) continue;
        for (size_t i = 1; i < cells.size(); ++i) term.values.emplace_back(cells[i]);
        seen.emplace(term.key, terms.size());
        terms.push_back(std::move(term));
    }
    platform::Prefs().SetString(kKey, ArrDataParse{terms}.ToJson());
    // The designers read the import in the log, at the level their console shows by default.
    for (const DataParse& t : terms) {
        std::string joined;
        for (size_t i = 0; i < t.values.size(); ++i) joined += (i ? ", " : "") + t.values[i];
        engine::Log::Error("{} =   {}", t.key, joined);
    }
    return terms;
}

void Parser::TryParse(engine::Component& owner, const std::filesystem::path& table) {
    auto text = platform::ReadTextFile(table);
    if (!text) {
        engine::Log::Error("error");
        return;
    }
    owner.StartRoutine(ParseLater(std::move(*text)));
}

bool Parser::TryParseEdit(const std::filesystem::path& table) {
    auto text = platform::ReadTextFile(table);
    if (!text) {
        engine::Log::Error("error");
        return false;
    }
    Parse(*text);
    return true;
}

std::optional<std::vector<DataParse>> Parser::Stored() {
    auto& prefs = platform::Prefs();
    if (!prefs.HasKey(kKey)) return std::nullopt;
    std::optional<ArrDataParse> table = ArrDataParse::FromJson(prefs.GetString(kKey));
    if (!table) return std::nullopt;
    return std::move(table->_data);
}

std::optional<std::map<std::string, std::vector<std::string>>> Parser::Dic() {
    auto terms = Stored();
    if (!terms) return std::nullopt;
    std::map<std::string, std::vector<std::string>> dic;
    for (auto& t : *terms) dic.emplace(std::move(t.key), std::move(t.values));
    return dic;
}

void AutoInitLocalizationComponent::AddDictionaryLangue() {
    if (!langData) {
        engine::Log::Info("langData is null");
        return;
    }
    auto terms = Parser::Stored();
    if (!terms) {
        engine::Log::Info("dic == null");
        return;
    }
    for (auto& t : *terms) {
        engine::Term term{t.key, std::move(t.values)};
        term.translations.resize(kTranslations);
        if (!langData->AddTerm(std::move(term))) engine::Log::Info("Key exist");
    }
}

std::optional<std::map<std::string, std::vector<std::string>>> AutoInitLocalizationComponent::InitKey() {
    auto dic = Parser::Dic();
    if (!dic) {
        engine::Log::Error("dic == null");
        return std::nullopt;
    }
    if (key.empty() || !dic->count(key)) {
        engine::Log::Error("   value null");
        return std::nullopt;
    }
    return dic;
}

namespace {

// Logs the first term, its one specialisation and the first language of a source, or what it lacks.
void LogFirstEntries(const engine::LanguageSource& source) {
    if (source.Languages().empty()) {
        engine::Log::Error("mLanguages 0");
        return;
    }
    if (source.Terms().empty()) {
        engine::Log::Error("GetAllSpecializations 0");
        return;
    }
    const engine::Term& first = source.Terms().front();
    engine::Log::Error("{}", first.key);
    engine::Log::Error("{}", AutoInitLocalizationComponent::kDefaultSpecialization);
    engine::Log::Error("{}", source.Languages().front());
}

}  // namespace

void AutoInitLocalizationComponent::InitLocalizationSource() {
    const engine::LanguageSource& source = engine::Localization::Source();
    if (source.Languages().empty() && source.Terms().empty()) {
        engine::Log::Error("langue source not foud");
        return;
    }
    LogFirstEntries(source);
}

void AutoInitLocalizationComponent::GetDataLocalize() {
    const auto* text = gameObject().GetComponentInChildren<engine::ui::Text>(true);
    if (!text) {
        engine::Log::Error("localize target null");
        return;
    }
    engine::Log::Error("{}", text->TypeName());
}

void AutoInitLocalizationComponent::CheckData() {
    if (!langData) {
        engine::Log::Error("langData is null");
        return;
    }
    if (langData->Languages().empty()) {
        engine::Log::Error("langua 0");
        return;
    }
    LogFirstEntries(*langData);
}

}  // namespace swarmline
