#pragma once
// The game's texts in every language: a list of languages and a list of terms, each term a key with one
// translation per language. Tables of terms come from tab-separated files that designers edit.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Term {
    std::string key;
    /// One per language of the source, by language index; missing or empty ones are untranslated.
    std::vector<std::string> translations;
};

class LanguageSource {
public:
    const std::vector<std::string>& Languages() const { return _languages; }
    /// Index of a language by its English name, or -1.
    int LanguageIndex(std::string_view language) const;
    /// Adds a language (or finds it) and returns its index.
    int AddLanguage(std::string_view language);

    /// Terms in the order they were added.
    const std::vector<Term>& Terms() const { return _terms; }
    const Term* FindTerm(std::string_view key) const;
    bool HasTerm(std::string_view key) const { return FindTerm(key) != nullptr; }
    /// Adds a term; a key that is already there keeps its translations and false is returned.
    bool AddTerm(Term term);
    /// The translation of a key in a language, or null when either is missing or the text is empty.
    const std::string* Find(std::string_view key, int languageIndex) const;

    /// Adds the terms of a tab-separated table: a header line "Key", tab, then one language name per
    /// column; then one term a line: its key (trimmed), tab, its translations in the header's order
    /// (kept as written). Lines end in "\n" or "\r\n"; blank lines are skipped; a key seen before keeps its
    /// first translations. Returns the number of terms added, or -1 (logged) when the header is wrong.
    int LoadTable(std::string_view text);

    /// The table LoadTable reads: the header, then every term that has a key, in order, with one cell per
    /// language (a translation past the last language is not written).
    std::string WriteTable() const;

    void Clear();

private:
    std::vector<std::string> _languages;
    std::vector<Term> _terms;
    std::map<std::string, size_t, std::less<>> _index;
};

}  // namespace engine
