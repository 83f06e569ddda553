#include <QImage>
#include <QPrinterInfo>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "print/PrintedSheets.h"
#include "qt/PrinterDocument.h"
#include "support/ScriptedPlatform.h"
#include "support/TestSupport.h"
#include "windows/WindowTest.h"

using namespace zorodod;
namespace fs = std::filesystem;

// A blank sheet through a real CUPS queue (cups-pdf): the test command sets the queue up and names
// it in ZORODOD_CUPS_QUEUE, with the folder its PDFs land in as ZORODOD_CUPS_OUT.
TEST(CupsPrinting, ABlankSheetReachesTheQueue) {
    const char* queue = std::getenv("ZORODOD_CUPS_QUEUE");
    const char* out = std::getenv("ZORODOD_CUPS_OUT");
    if (!queue || !out) GTEST_SKIP() << "no CUPS queue set up (ZORODOD_CUPS_QUEUE, ZORODOD_CUPS_OUT)";
    ASSERT_TRUE(QPrinterInfo::printerInfo(queue).printerName() == queue) << "Qt does not see the queue " << queue;

    std::set<fs::path> before;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(out, ec)) before.insert(entry.path());

    auto printer = PrinterDocument::SheetPrinter();
    printer->setPrinterName(queue);
    printer->setDocName("zorodod-cups-test");
    ScriptedPlatform platform;
    {
        PrinterDocument document(std::move(printer));
        PrintBlankRectangularSheet(document.Surface(), platform);
        EXPECT_TRUE(document.Ended());
    }

    // The job goes through the spooler: wait for its PDF, at most 60 s.
    fs::path produced;
    for (int tries = 0; tries < 120 && produced.empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (const auto& entry : fs::directory_iterator(out, ec))
            if (!before.count(entry.path()) && entry.path().extension() == ".pdf" &&
                fs::file_size(entry.path(), ec) > 0)
                produced = entry.path();
    }
    ASSERT_FALSE(produced.empty()) << "no PDF appeared in " << out;
    // The backend may still be writing: wait until the file ends as a PDF does, at most 30 s.
    auto complete = [&] {
        std::string bytes = test::ReadFile(produced.string());
        return bytes.size() > 5 && bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) != std::string::npos;
    };
    for (int tries = 0; tries < 300 && !complete(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(complete()) << produced << " never ended as a PDF";
    // The spooler's PostScript round trip keeps the drawing but not the text layer, so the page is
    // checked as a picture: one page, grey level 0..255 from pdftoppm, and the grid's ink on it.
    std::string command = "pdftoppm -r 20 -gray -singlefile '" + produced.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string pgm;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) pgm.append(buffer, n);
    ::pclose(pipe);
    QImage page = QImage::fromData(QByteArray(pgm.data(), static_cast<int>(pgm.size())), "PGM");
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width() / static_cast<double>(page.height()), 210.0 / 297.0, 0.02); // A4 portrait
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, page.width() * page.height() / 50) << "the sheet came out nearly blank";
    fs::remove(produced, ec);
}
