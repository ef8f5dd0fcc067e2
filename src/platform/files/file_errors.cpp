// The reasons a file could not be read or written, in the program's words, and the FileError
// that tells them with the file's name.
#include "platform/files/file_errors.h"

#include <cerrno>

namespace files::detail {

// Finds the user's text for an error number by scanning a fixed table. The program's own reasons
// are negative, so they never meet a system error number, which is positive.
std::string reason(int error_number) {
    // Pairs one number with its text. The text points into a string literal, so it stays valid
    // after the call and is copied into the returned string.
    struct Reason {
        int number;
        const char* text;
    };
    // Several entries share one text, such as EACCES and EPERM, or EMFILE and ENFILE. Where two
    // names stand for the same number on a system, the first entry's text is the one returned.
    static constexpr Reason kReasons[] = {
        {ENOENT, "nie ma takiego pliku ani katalogu"},
        {EACCES, "brak uprawnień"},
        {EPERM, "brak uprawnień"},
        {EROFS, "system plików tylko do odczytu"},
        {ENOSPC, "brak miejsca na dysku"},
        {EDQUOT, "przekroczony przydział miejsca na dysku"},
        {EISDIR, "to jest katalog"},
        {kNotRegular, "to nie jest zwykły plik"},
        {kChangedWhileRead, "plik zmienił się w czasie czytania"},
        {kUtf16, "plik jest w kodzie UTF-16, a program czyta tylko pliki w kodzie CP1250 lub UTF-8"},
        {kUtf32, "plik jest w kodzie UTF-32, a program czyta tylko pliki w kodzie CP1250 lub UTF-8"},
        {kNotAsItsCopy, "plik różni się od kopii jego dawnego tekstu"},
        {kFolderMoved, "katalog przeniesiono w czasie sprawdzania"},
        {kNotAList, "lista dostępu ma postać, której program nie zna"},
        {kNoOwnersRights, "system plików nie daje właścicielowi kopii prawa jej odczytu i zapisu"},
        {ENOMEM, "brak pamięci"},
        {EFBIG, "za duży plik"},
        {ELOOP, "za dużo dowiązań symbolicznych"},
        {ENOTDIR, "część ścieżki nie jest katalogiem"},
        {ENAMETOOLONG, "za długa nazwa"},
        {EIO, "błąd wejścia-wyjścia"},
        {EMFILE, "za dużo otwartych plików"},
        {ENFILE, "za dużo otwartych plików"},
        {EMLINK, "za dużo dowiązań"},
        {EEXIST, "plik już istnieje"},
        {ENOTEMPTY, "katalog nie jest pusty"},
        {EBUSY, "plik jest zajęty"},
        {ETXTBSY, "plik jest zajęty"},
        {EXDEV, "plik leży w innym systemie plików"},
        {ENOSYS, "system plików nie obsługuje tej operacji"},
        {EOPNOTSUPP, "system plików nie obsługuje tej operacji"},
        {EINVAL, "system plików nie przyjmuje tej operacji"},
        {EBADF, "plik nie jest otwarty do tej operacji"},
        {ESTALE, "plik w sieciowym systemie plików jest nieaktualny"},
        {ENOTCONN, "system plików został odłączony"},
        {ETIMEDOUT, "upłynął czas oczekiwania na system plików"},
        {ENODEV, "brak urządzenia"},
        {ENXIO, "brak urządzenia"},
        {EAGAIN, "zasób chwilowo niedostępny"},
        {EINTR, "operację przerwał sygnał"},
        {ENODATA, "brak danych"},
        {ERANGE, "wynik poza zakresem"},
    };
    // A linear scan is enough, since the table has a few dozen entries and is read only while a
    // message is built.
    for (const Reason& r : kReasons)
        if (r.number == error_number) return r.text;
    // A number outside the table, for example 9999, still gets a message: the fixed words followed
    // by "9999".
    return "nieznany błąd systemu nr " + std::to_string(error_number);
}

void fail(const char* what, const std::string& path, int error_number) {
    // For what "Nie można zapisać pliku", path "/a/b" and EISDIR, the message is what, a space,
    // "/a/b", then the table's EISDIR text in parentheses. The path is also passed on its own, so
    // the error keeps it apart from the message.
    throw FileError(std::string(what) + " " + path + " (" + reason(error_number) + ")", path);
}

}  // namespace files::detail
