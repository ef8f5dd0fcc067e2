// The transcript mirrored to a stream in chunks says to the stream exactly what it keeps when
// it has no mirror, whatever the lengths of its lines, once sent; the lines not yet sent are
// the rest of it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless/transcript.h"

namespace platform::headless {
namespace {

// The same writes to a transcript: short lines, blank and indented ones, auxiliary text, a
// line longer than a chunk, and enough lines to fill several chunks.
void writes(Transcript& t)
{
    t.line("main window");
    t.indent();
    t.line("   ");
    t.aux("half a line", true);
    t.aux(" and its end\nnext\n", true);
    t.line(std::string(200'000, 'x'));
    t.dedent();
    for (int i = 0; i < 20'000; ++i) t.line("line " + std::to_string(i));
    t.aux("unfinished", true);
    t.flush();
}

TEST(TranscriptMirror, TheMirrorGetsWhatTheTranscriptKeepsWithoutOne)
{
    Transcript kept;
    writes(kept);
    std::ostringstream out;
    {
        Transcript mirrored(&out);
        writes(mirrored);
        EXPECT_TRUE(mirrored.text().empty());
        EXPECT_LT(out.str().size(), kept.text().size()) << "some lines wait to be sent";
        EXPECT_EQ(out.str() + std::string(mirrored.unsent()), kept.text());
        mirrored.send_mirror();
        EXPECT_EQ(out.str(), kept.text());
        EXPECT_TRUE(mirrored.unsent().empty());
        mirrored.line("last");
    }
    EXPECT_EQ(out.str(), kept.text() + "last\n") << "what waits goes out when the transcript goes";
}

}  // namespace
}  // namespace platform::headless
