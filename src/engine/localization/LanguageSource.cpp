/*
 * Stores terms in a list, with a map from key to list position, and converts them from and to
 * tab-separated text. LoadTable turns each column into a language index through AddLanguage, so
 * several tables with different column orders add up in one source. Terms are only appended or
 * cleared all together, which keeps the positions in the map right.
 */
#include "engine/localization/LanguageSource.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// The early return matters for blank input: substr throws when its start is past the end.
std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n\v\f";
    size_t begin = s.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

// Gives one cell more than there are tabs, empty ones included, so cells[0] exists even for an
// empty line.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return cells;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

int LanguageSource::LanguageIndex(std::string_view language) const {
    for (size_t i = 0; i < _languages.size(); ++i)
        if (_languages[i] == language) return static_cast<int>(i);
    return -1;
}

// Terms already stored are not widened; Find treats an index past their translations as
// untranslated.
int LanguageSource::AddLanguage(std::string_view language) {
    int index = LanguageIndex(language);
    if (index >= 0) return index;
    _languages.emplace_back(language);
    return static_cast<int>(_languages.size()) - 1;
}

// The pointer leads into _terms, so adding a term or clearing may invalidate it.
const Term* LanguageSource::FindTerm(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_terms[it->second];
}

bool LanguageSource::AddTerm(Term term) {
    if (_index.find(term.key) != _index.end()) return false;
    // Done before the push and the move: the size is then the new term's position and its key is
    // still intact.
    _index.emplace(term.key, _terms.size());
    _terms.push_back(std::move(term));
    return true;
}

const std::string* LanguageSource::Find(std::string_view key, int languageIndex) const {
    const Term* term = FindTerm(key);
    if (!term || languageIndex < 0 || static_cast<size_t>(languageIndex) >= term->translations.size()) return nullptr;
    const std::string& text = term->translations[static_cast<size_t>(languageIndex)];
    return text.empty() ? nullptr : &text;
}

int LanguageSource::LoadTable(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the byte-order mark spreadsheets write
    std::vector<int> columns;                                     // language index of each column after the key
    bool header = true;
    int added = 0, repeated = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Otherwise the last cell, kept untrimmed, would end in the carriage return.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (Trim(line).empty()) continue;

        std::vector<std::string_view> cells = SplitCells(line);
        if (header) {
            if (Trim(cells[0]) != "Key") {
                Log::Error("translation table: the first line must start with \"Key\", found \"{}\"", cells[0]);
                return -1;
            }
            // With English and French already known as 0 and 1, a header of Key, French, German
            // gives columns {1, 2}.
            for (size_t i = 1; i < cells.size(); ++i) columns.push_back(AddLanguage(Trim(cells[i])));
            header = false;
            continue;
        }

        Term term{std::string(Trim(cells[0])), std::vector<std::string>(_languages.size())};
        // A short row leaves its remaining languages empty; cells beyond the header's columns are
        // dropped.
        for (size_t i = 1; i < cells.size() && i <= columns.size(); ++i)
            term.translations[static_cast<size_t>(columns[i - 1])] = std::string(cells[i]);
        if (AddTerm(std::move(term)))
            ++added;
        else
            ++repeated;
    }
    if (header) {
        Log::Error("translation table: empty");
        return -1;
    }
    if (repeated) Log::Warn("translation table: {} repeated keys kept their first translations", repeated);
    return added;
}

std::string LanguageSource::WriteTable() const {
    std::string out = "Key";
    for (const std::string& language : _languages) out += '\t' + language;
    out += '\n';
    for (const Term& term : _terms) {
        if (term.key.empty()) continue;  // a line without a key reads as a blank line
        out += term.key;
        // Terms added before a later language have fewer translations; the empty cell keeps the
        // columns aligned.
        for (size_t i = 0; i < _languages.size(); ++i)
            out += '\t' + (i < term.translations.size() ? term.translations[i] : std::string());
        out += '\n';
    }
    return out;
}

void LanguageSource::Clear() {
    _languages.clear();
    _terms.clear();
    _index.clear();
}

}  // namespace engine
