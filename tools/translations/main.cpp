// swarmline-translations: adds the terms of a designer's translation table to the game's language source.
//
//     swarmline-translations import new-terms.txt
//
// The table holds one term a line: its key, a tab, then its translations in the language order of the
// source's header. The import keeps the table in a preferences store (in memory unless --data-dir names
// a folder), adds every term the source lacks and writes the source back; a term it already has keeps
// its translations. Progress goes to standard error; the last line on standard output sums it up.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/localization/LanguageSource.h"
#include "foundation/config/GameAssets.h"
#include "foundation/localization/Parser.h"
#include "platform/Files.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/desktop/SqlitePreferences.h"

namespace {

/// The import runs no frames; the engine is there only to hold the importer's object.
struct StillClock final : engine::IClock {
    double Now() override { return 0; }
};

size_t KeyedTerms(const engine::LanguageSource& source) {
    size_t n = 0;
    for (const engine::Term& t : source.Terms()) n += !t.key.empty();
    return n;
}

int Import(const std::filesystem::path& table, const std::filesystem::path& sourcePath, const std::string& key) {
    const auto sourceText = platform::ReadTextFile(sourcePath);
    engine::LanguageSource source;
    if (!sourceText || source.LoadTable(*sourceText) < 0) {
        std::fprintf(stderr, "swarmline-translations: %s is not a translation table\n", sourcePath.c_str());
        return 1;
    }
    if (!swarmline::Parser::TryParseEdit(table)) {
        std::fprintf(stderr, "swarmline-translations: cannot read %s\n", table.c_str());
        return 1;
    }
    const auto stored = swarmline::Parser::Stored();
    if (stored && !stored->empty() && stored->front().key == "Key") {
        std::fprintf(stderr, "swarmline-translations: %s starts with a header; the table holds terms only\n",
                     table.c_str());
        return 1;
    }

    StillClock clock;
    engine::Engine::Init({&clock, 1});
    auto& importer = engine::GameObject::Create("AutoInitLocalization").Add<swarmline::AutoInitLocalizationComponent>();
    importer.langData = &source;
    importer.key = key;
    importer.CheckData();
    const size_t before = KeyedTerms(source);
    importer.AddDictionaryLangue();
    const size_t added = KeyedTerms(source) - before;
    bool found = true;
    if (!key.empty()) found = importer.InitKey().has_value();
    engine::Engine::Shutdown();

    if (added > 0 && !platform::WriteFileAtomic(sourcePath, source.WriteTable())) {
        std::fprintf(stderr, "swarmline-translations: cannot write %s\n", sourcePath.c_str());
        return 1;
    }
    nlohmann::ordered_json summary;
    summary["table"] = table.string();
    summary["source"] = sourcePath.string();
    summary["terms"] = stored ? stored->size() : 0;
    summary["added"] = added;
    summary["languages"] = source.Languages().size();
    if (!key.empty()) summary["key_found"] = found;
    std::printf("%s\n", summary.dump().c_str());
    return found ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Adds the terms of a translation table to the game's language source"};
    cli.require_subcommand(1);
    std::string table, source, dataDir, key;
    auto* import = cli.add_subcommand("import", "Adds the table's new terms to the language source");
    import->add_option("table", table, "Terms, one a line: key, then a tab before each translation")
        ->required()
        ->check(CLI::ExistingFile);
    import->add_option("--source", source, "The language source (default: the game's shipped one)");
    import->add_option("--data-dir", dataDir, "Folder of the preferences store that keeps the imported table");
    import->add_option("--key", key, "A key that the imported table must hold");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) { return cli.exit(e); } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "swarmline-translations: %s\n", e.what());
        return 2;
    }
#ifdef SWARMLINE_ASSET_DIR
    if (!std::getenv("SWARMLINE_ASSETS")) platform::SetAssetFolder(SWARMLINE_ASSET_DIR);
#endif
    const std::filesystem::path sourcePath =
        source.empty() ? platform::AssetFolder() / swarmline::GameAssets::kTermsFile : std::filesystem::path(source);

    std::unique_ptr<platform::IPreferences> prefs;
    if (dataDir.empty()) {
        prefs = std::make_unique<platform::MemoryPreferences>();
    } else {
        std::filesystem::create_directories(dataDir);
        prefs =
            platform::SqlitePreferences::Open(std::filesystem::path(dataDir) / platform::SqlitePreferences::kFileName);
        if (!prefs) return 1;
    }
    platform::SetPrefs(prefs.get());
    const int status = Import(table, sourcePath, key);
    prefs->Flush();
    platform::SetPrefs(nullptr);
    return status;
}
