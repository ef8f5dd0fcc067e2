// Reading a scenario script: one step per line, words and quoted strings, "->" before an
// answer, "#" to the end of a line a comment. Checks the shape of each step against the verb
// table; it never looks at the program.
#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform::headless {
namespace {

// A step of a Required verb must carry an answer after "->", and a step of a None verb must not;
// check_shape enforces both.
enum class AnswerRule { None, Required };

// One row of kVerbs. The bounds are inclusive and count only the arguments before "->".
struct VerbRule {
    const char* verb;
    std::size_t min_args;
    std::size_t max_args;
    AnswerRule answer;
};

// Every step a script may hold. Unbounded argument lists use a large maximum.
constexpr VerbRule kVerbs[] = {
    // the user's commands and actions on windows and controls
    {"menu", 1, 1, AnswerRule::None},
    {"close", 0, 1, AnswerRule::None},
    {"focus", 1, 1, AnswerRule::None},
    {"resize", 2, 2, AnswerRule::None},
    {"maximise", 0, 1, AnswerRule::None},
    {"restore", 0, 1, AnswerRule::None},
    {"minimise", 0, 1, AnswerRule::None},
    {"paint", 0, 1, AnswerRule::None},
    {"set", 2, 2, AnswerRule::None},
    {"select", 1, 1000, AnswerRule::None},
    {"check", 1, 1, AnswerRule::None},
    {"uncheck", 1, 1, AnswerRule::None},
    {"press", 1, 1, AnswerRule::None},
    {"dblclick", 0, 2, AnswerRule::None},
    {"type", 1, 1, AnswerRule::None},
    {"caret", 1, 1, AnswerRule::None},
    {"mark", 2, 2, AnswerRule::None},
    {"enter", 0, 0, AnswerRule::None},
    {"esc", 0, 0, AnswerRule::None},
    // answers to what the program asks
    {"dialog", 1, 2, AnswerRule::None},
    {"note", 0, 1, AnswerRule::None},
    {"error", 0, 1, AnswerRule::None},
    {"question", 0, 1, AnswerRule::Required},
    {"message", 0, 1, AnswerRule::Required},
    {"prompt", 0, 1, AnswerRule::Required},
    {"open", 0, 1, AnswerRule::Required},
    {"save", 0, 1, AnswerRule::Required},
    {"replace", 0, 0, AnswerRule::Required},
    {"mkdir", 1, 1, AnswerRule::None},
    {"rmdir", 1, 1, AnswerRule::None},
    {"mkfifo", 1, 1, AnswerRule::None},
};

// Scans kVerbs in order, and answers null for a verb not in the table, which check_shape turns
// into a failure. "base" is absent because parse handles it before any lookup.
const VerbRule* find_rule(std::string_view verb)
{
    for (const VerbRule& rule : kVerbs)
        if (verb == rule.verb) return &rule;
    return nullptr;
}

[[noreturn]] void fail_at(int line, const std::string& what)
{
    throw ScriptFailure("script line " + std::to_string(line) + ": " + what);
}

// quoted keeps a string token apart from a bare word, so a quoted "12" is never a number
// (Arg::is_number). arrow marks the "->" separator, whose text is not used afterwards.
struct Token {
    std::string text;
    bool quoted = false;
    bool arrow = false;
};

// Handles the letter after a backslash. "\x" never reaches here, because tokenise reads it first.
char escaped(char c, int line)
{
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '"': return '"';
    case '\\': return '\\';
    default: fail_at(line, std::string("unknown escape \\") + c);
    }
}

// Splits a line into tokens; stops at a "#" outside strings.
std::vector<Token> tokenise(std::string_view s, int line)
{
    // Each pass of the loop starts at the first character of a new token or at whitespace.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{"", true, false};
            ++i;
            for (;;) {
                if (i >= s.size()) fail_at(line, "unterminated string");
                if (s[i] == '"') break;
                if (s[i] == '\\') {
                    if (i + 1 >= s.size()) fail_at(line, "unterminated string");
                    // "\x" takes exactly two hex digits. from_chars reads no further than i+4, and
                    // last must land two past first, so "\x0a" gives 10 while "\x7" followed by a
                    // quote fails.
                    if (s[i + 1] == 'x') {
                        unsigned value = 0;
                        const char* first = s.data() + i + 2;
                        const auto [last, error] =
                            std::from_chars(first, s.data() + std::min(s.size(), i + 4), value, 16);
                        if (error != std::errc() || last != first + 2) fail_at(line, "bad \\x escape");
                        // Values from 0x80 to 0xFF become single raw bytes.
                        t.text += static_cast<char>(value);
                        // Skips the backslash, the x and both digits.
                        i += 4;
                        continue;
                    }
                    t.text += escaped(s[i + 1], line);
                    i += 2;
                } else {
                    t.text += s[i++];
                }
            }
            // Steps past the closing quote.
            ++i;
            tokens.push_back(std::move(t));
        } else if (s.substr(i, 2) == "->") {
            tokens.push_back(Token{"->", false, true});
            i += 2;
        } else {
            // A bare word ends at whitespace, a quote, "#" or "->", so a "#" inside a word starts
            // the comment.
            std::size_t end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != '\t' && s[end] != '\r' && s[end] != '"' &&
                   s[end] != '#' && s.substr(end, 2) != "->")
                ++end;
            tokens.push_back(Token{std::string(s.substr(i, end - i)), false, false});
            i = end;
        }
    }
    return tokens;
}

// Produces the step's source text for messages. A backslash inside a string skips the next
// character, so an escaped quote does not end the string and a "#" after it is not taken for a
// comment.
std::string trimmed_source(std::string_view s)
{
    // The comment ends the source unless the "#" is inside a string.
    bool in_string = false;
    std::size_t end = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && in_string) {
            ++i;
        } else if (s[i] == '"') {
            in_string = !in_string;
        } else if (s[i] == '#' && !in_string) {
            end = i;
            break;
        }
    }
    std::string_view v = s.substr(0, end);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    return std::string(v);
}

// Expects at least one token; parse skips lines without any. Tokens before "->" become arguments,
// and the single token after it becomes the answer.
Step make_step(std::vector<Token> tokens, int line, std::string source)
{
    if (tokens.front().quoted || tokens.front().arrow) fail_at(line, "a step starts with a verb");
    Step step;
    step.line = line;
    step.verb = tokens.front().text;
    step.source = std::move(source);
    bool after_arrow = false;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.arrow) {
            if (after_arrow) fail_at(line, "two \"->\" in one step");
            after_arrow = true;
        } else if (after_arrow) {
            if (step.answer) fail_at(line, "one answer after \"->\"");
            step.answer = Arg{std::move(t.text), t.quoted};
        } else {
            step.args.push_back(Arg{std::move(t.text), t.quoted});
        }
    }
    // A trailing "->" with nothing after it is an error, not an empty answer.
    if (after_arrow && !step.answer) fail_at(line, "an answer must follow \"->\"");
    return step;
}

// "2 arguments", "0 to 1 arguments", "1 or more arguments".
std::string arguments_wanted(const VerbRule& rule)
{
    // Equal bounds give a count alone: "set" (2, 2) gives "2 arguments".
    if (rule.min_args == rule.max_args)
        return std::to_string(rule.min_args) + (rule.min_args == 1 ? " argument" : " arguments");
    // Bounds above 100 count as unbounded: "select" (1, 1000) reads "1 or more arguments", while
    // "dialog" (1, 2) reads "1 to 2 arguments".
    if (rule.max_args > 100) return std::to_string(rule.min_args) + " or more arguments";
    return std::to_string(rule.min_args) + " to " + std::to_string(rule.max_args) + " arguments";
}

// Checks in this order: unknown verb, argument count, missing answer, unwanted answer. So
// "question" without "->" fails with "needs an answer".
void check_shape(const Step& step)
{
    const VerbRule* rule = find_rule(step.verb);
    if (!rule) fail_at(step.line, "unknown step `" + step.verb + "`");
    if (step.args.size() < rule->min_args || step.args.size() > rule->max_args)
        fail_at(step.line, "`" + step.verb + "` takes " + arguments_wanted(*rule) + ", the line has " +
                               std::to_string(step.args.size()));
    if (rule->answer == AnswerRule::Required && !step.answer)
        fail_at(step.line, "`" + step.verb + "` needs an answer after \"->\"");
    if (rule->answer == AnswerRule::None && step.answer)
        fail_at(step.line, "`" + step.verb + "` takes no answer");
}

}  // namespace

// The whole text must parse as an int. "-3" passes, while "+3", "12a" and values beyond int fail,
// and so does any quoted argument.
bool Arg::is_number() const
{
    if (quoted || text.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Meant to be called after is_number. Otherwise it gives 0, or the value of the leading digits
// ("12a" gives 12).
int Arg::number() const
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Lines split on '\n' and are numbered from 1, comment-only and blank lines included. The `<=`
// also reads the empty piece after a final '\n'; it has no tokens and is skipped.
Script Script::parse(std::string_view text)
{
    Script script;
    int line = 0;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(begin, end - begin);
        ++line;
        begin = end + 1;
        std::vector<Token> tokens = tokenise(raw, line);
        if (tokens.empty()) continue;
        Step step = make_step(std::move(tokens), line, trimmed_source(raw));
        // "base" may appear once, anywhere, with exactly one argument and no answer. It sets the
        // folder and adds no step.
        if (step.verb == "base") {
            if (step.args.size() != 1 || step.answer) fail_at(line, "`base` takes one folder");
            if (script.base_folder_) fail_at(line, "one `base` per script");
            script.base_folder_ = step.args.front().text;
            continue;
        }
        check_shape(step);
        script.steps_.push_back(std::move(step));
    }
    return script;
}

// Names a step in failure messages by its line and its trimmed source, without the comment.
std::string describe(const Step& step)
{
    return "script line " + std::to_string(step.line) + " `" + step.source + "`";
}

// Escapes text the way tokenise reads it back: quotes, backslashes, \n, \t and \r by name, and
// other bytes below 0x20 as "\x" with two upper-case hex digits (byte 1 becomes "\x01"). Bytes
// from 0x80 stay as they are.
std::string in_quotes(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

}  // namespace platform::headless
