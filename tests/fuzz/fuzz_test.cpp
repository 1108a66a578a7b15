#include "records/support/records_fixture.h"
#include "target.h"

#include <gtest/gtest.h>

#include <iostream>

namespace oralnest::fuzz {
namespace {

// A short run of every target on each build; ORALNEST_FUZZ_COUNT makes it a long one.
void fuzz(const Target& target) {
    const std::uint64_t seed = runSeed();
    const RunReport report = runTarget(target, seed, runCount(target.shortRun));
    std::cout << target.name << ": " << report.inputs << " inputs from seed " << seed << ", slowest "
              << report.slowestMillis << " ms (" << report.slowest.size() << " bytes)" << std::endl;
    if (report.finding)
        FAIL() << target.name << " input " << report.finding->index << " of seed " << seed << ": "
               << report.finding->what.toStdString()
               << "\ninput: " << hex(report.finding->input).toStdString();
}

// The textbook reader finds its units through the records, so its run starts as the app's first run.
class FuzzTextbook : public test::RecordsTest {};

TEST(Fuzz, Amf) {
    fuzz(amfTarget());
}
TEST(Fuzz, Package) {
    fuzz(packageTarget());
}
TEST_F(FuzzTextbook, Textbook) {
    fuzz(textbookTarget());
}
TEST(Fuzz, Unit) {
    fuzz(unitTarget());
}
TEST(Fuzz, Html) {
    fuzz(htmlTarget());
}
TEST(Fuzz, Speech) {
    fuzz(speechTarget());
}

} // namespace
} // namespace oralnest::fuzz
