// What imports added to the knowledge base: given facts of the rule base and known argument
// values of the model base, one value per name, and the review lines of the import under way.
// The record outlives the forgetting and the loading of those bases (they lay it over again)
// and goes only with a new rule base. Nothing here reads a data source or shows anything.
#pragma once

#include <cstddef>
#include <string>

#include "kb/context.h"

namespace kb {

// Records the value and puts it into its base, in place of any value the name held there.
void dodaj_zaimportowany_fakt(Context& ctx, const Fakt& fakt);
void dodaj_zaimportowany_argument(Context& ctx, const NazwaWartosc& argument);

// Adds the review line of an imported fact or argument value last, in place of the line an
// earlier row of the import gave the same name.
void dodaj_linie_faktu(Context& ctx, LiniaPrzegladu linia);
void dodaj_linie_argumentu(Context& ctx, LiniaPrzegladu linia);

// Brings the places of a name in the indexes of the record, the base and the review lines near,
// a row before the name's value comes: only a hint to the processor, nothing changes.
void przybliz_fakt(const Context& ctx, const std::string& nazwa);
void przybliz_argument(const Context& ctx, const std::string& nazwa);

// Tells the indexes of the record, the bases and the review lines how many facts and argument
// values an import is about to add (at most), so that they take them without growing step by
// step; ZapowiedzImportu says it for the length of one import's rows.
void zapowiedz_import(Context& ctx, std::size_t fakty, std::size_t argumenty);
// Lets every index's table go once the rows are in: the review that follows needs the memory,
// and the next import indexes the lists anew, in one pass over each.
void zwolnij_indeksy_importu(Context& ctx);
struct ZapowiedzImportu {
    ZapowiedzImportu(Context& ctx, std::size_t fakty, std::size_t argumenty) : ctx(ctx)
    {
        zapowiedz_import(ctx, fakty, argumenty);
    }
    ~ZapowiedzImportu() { zwolnij_indeksy_importu(ctx); }
    ZapowiedzImportu(const ZapowiedzImportu&) = delete;
    ZapowiedzImportu& operator=(const ZapowiedzImportu&) = delete;
    Context& ctx;
};

// Lays every recorded value over its base again (after the base was forgotten or read anew).
void przywroc_zaimportowane_fakty(Context& ctx);
void przywroc_zaimportowane_argumenty(Context& ctx);

}  // namespace kb
