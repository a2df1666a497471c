/*
 * Turns the text of a libraryfolders.vdf into a list of library folders. A Tokenizer cuts the
 * bytes into quoted or bare strings and braces. FoldersIn walks those tokens, tracking brace depth
 * and pairing each two texts in a row as key and value. It keeps values whose key and depth mark a
 * library folder, dropping repeats while keeping first-seen order.
 */
#include "steamlibraries.h"

#include "asciicase.h"

#include <QSet>
#include <QString>

namespace {

// One token of the KeyValues text: a quoted or bare string, or a brace.
struct Token {
    enum class Kind { Text, Open, Close, End } kind = Kind::End;
    QString text;
};

class Tokenizer {
public:
    // Only a reference is kept, so the byte array must outlive the tokenizer, as it does in
    // FoldersIn.
    explicit Tokenizer(const QByteArray& bytes) : bytes_(bytes) {}

    Token next()
    {
        skipBlanksAndComments();
        if (pos_ >= bytes_.size())
            return {};
        const char c = bytes_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            return {c == '{' ? Token::Kind::Open : Token::Kind::Close, {}};
        }
        QByteArray text;
        if (c == '"') {
            ++pos_;
            while (pos_ < bytes_.size() && bytes_[pos_] != '"') {
                // An escaped quote does not end the string, so "a\"b" yields a"b. Any other
                // escaped byte except n and t stands for itself.
                if (bytes_[pos_] == '\\' && pos_ + 1 < bytes_.size()) {
                    ++pos_;
                    const char e = bytes_[pos_];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    text += bytes_[pos_];
                }
                ++pos_;
            }
            if (pos_ >= bytes_.size())
                return {};  // unterminated: the rest is damaged
            ++pos_;
        } else {
            // A bare string ends at a blank, brace or quote. The "//" check runs only between
            // tokens, so "a//b" stays one string.
            while (pos_ < bytes_.size() && !isBlank(bytes_[pos_]) && bytes_[pos_] != '{' && bytes_[pos_] != '}'
                   && bytes_[pos_] != '"')
                text += bytes_[pos_++];
        }
        return {Token::Kind::Text, QString::fromUtf8(text)};
    }

private:
    // NUL counts as a blank, so stray zero bytes separate tokens instead of becoming text.
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

    void skipBlanksAndComments()
    {
        while (pos_ < bytes_.size()) {
            if (isBlank(bytes_[pos_])) {
                ++pos_;
            } else if (bytes_[pos_] == '/' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '/') {
                while (pos_ < bytes_.size() && bytes_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

}  // namespace

QStringList SteamLibraries::FoldersIn(const QByteArray& vdf)
{
    QStringList folders;
    QSet<QString> listed;  // a damaged file may name thousands; a list search would be quadratic
    Tokenizer tokens(vdf);
    int depth = 0;
    QString key;
    bool haveKey = false;
    for (Token token = tokens.next(); token.kind != Token::Kind::End; token = tokens.next()) {
        switch (token.kind) {
        case Token::Kind::Open:
            ++depth;
            // A key that opens a block, such as "libraryfolders" {, must not pair with the first
            // text inside it.
            haveKey = false;
            break;
        case Token::Kind::Close:
            // Stray closing braces cannot push depth below zero, so numbered folders after them
            // are still found at depth 1.
            depth = qMax(0, depth - 1);
            haveKey = false;
            break;
        case Token::Kind::Text:
            if (!haveKey) {
                key = token.text;
                haveKey = true;
                break;
            }
            haveKey = false;
            // "path" inside a library's block; a numbered folder directly
            // inside "libraryfolders" in the older layout.
            if ((EqualIgnoringAsciiCase(key, u"path") && depth >= 2) || (depth == 1 && AllAsciiDigits(key))) {
                if (!token.text.isEmpty() && !listed.contains(token.text)) {
                    listed.insert(token.text);
                    folders.append(token.text);
                }
            }
            break;
        case Token::Kind::End:
            break;
        }
    }
    return folders;
}
