/*
 * Tests the print command, which writes each kind of sheet as a PDF. A fixture built on the shared
 * command-line fixture puts "print" in front of the arguments and runs the command in-process with
 * the Qt renderer. The pdftotext and pdffonts tools then read each result back. The tests check
 * the text each sheet carries, exit code 1 for an existing output without --force, and exit code 2
 * for bad usage. They also check that writing through a link and under save faults still works,
 * that tables use a fixed-pitch face, and that the real program, run as its own process, writes a
 * whole PDF without touching TMPDIR or a print server.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include <filesystem>
#include <gtest/gtest.h>

#include "cli/RenderCommandTest.h"

using namespace zorodod;

using test::kPatterns;

namespace {

class PrintCommandTest : public test::RenderCommandTest {
protected:
    // Callers pass only the subcommand's own arguments. Standard output is thrown away, standard
    // error is copied out only when errText is given, and the command line's exit code is
    // returned.
    int Print(std::vector<std::string> args, std::string* errText = nullptr) {
        args.insert(args.begin(), "print");
        std::string out, err;
        int code = Run(args, out, err);
        if (errText) *errText = err;
        return code;
    }
    // Runs of blanks as one: pdftotext does not keep the sheet's spacing.
    static std::string Squeeze(const std::string& text) {
        std::string out;
        for (char c : text) {
            // A blank is dropped only when the text so far already ends in one, so "a   b" becomes
            // "a b". Newlines and tabs are kept.
            if (c == ' ' && !out.empty() && out.back() == ' ') continue;
            out += c;
        }
        return out;
    }
    // The text of a PDF as pdftotext reads it.
    static std::string PdfText(const std::string& path) {
        // -layout keeps the columns' relative positions, "-" sends the text to standard output,
        // and the tool's own messages are discarded.
        std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        // When the pipe cannot be opened the text is empty, so every expected-text check fails
        // instead of the test stopping here.
        if (!pipe) return {};
        std::string text;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        ::pclose(pipe);
        return text;
    }
};

} // namespace

TEST_F(PrintCommandTest, EverySheetAsAPdf) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> texts;
    };
    // Each case is a sheet kind with its options, plus strings that must appear in the sheet's
    // extracted text.
    const Case cases[] = {
        {{"diagram", kPatterns + "quadrants.hor", "--scale", "3db", "--client", "ACME|Recife|R-1|13/12/2026"},
         {"escala 3dB/div.", "Antena   : Antena teste", "Cliente :", "ACME", "Zorodod versão 1.33"}},
        {{"diagram", kPatterns + "sector.ver", "--format", "retangular", "--lupa", "90"}, {"escala Absoluta", "135"}},
        {{"table-eemax", kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--table-slot", "b"},
         {"graus   e/emax", "Antena   : Antena V", "358     0.000"}},
        {{"table-db", kPatterns + "quadrants.hor", "--project", "Rádio X||Eng Z"},
         {"graus     DB", "000     0.00", "090     -6.02", "Estação     : Rádio X"}},
        {{"polar-sheet"}, {"escala Absoluta", "350"}},
        {{"rect-sheet"}, {"escala Absoluta", "360"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file, sheet0.pdf to sheet5.pdf, in the fixture's temporary
        // folder.
        std::string pdf = (dir / ("sheet" + std::to_string(n++) + ".pdf")).string();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", pdf});
        std::string err;
        ASSERT_EQ(Print(args, &err), 0) << c.args[0] << ": " << err;
        EXPECT_EQ(Read(pdf).substr(0, 5), "%PDF-");
        std::string text = Squeeze(PdfText(pdf));
        for (const auto& expected : c.texts)
            EXPECT_NE(text.find(Squeeze(expected)), std::string::npos) << c.args[0] << ": " << expected;
    }
    // Six cases leave exactly six PDFs, so any seventh entry would be a file the save left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 6); // no temporary left behind
}

// An existing output without --force is refused with code 1 and keeps its bytes; with --force it
// is replaced.
TEST_F(PrintCommandTest, UsageAndExistingOutput) {
    std::string pdf = Write("old.pdf", "old");
    std::string err;
    EXPECT_EQ(Print({"polar-sheet", "-o", pdf}, &err), 1);
    EXPECT_EQ(Read(pdf), "old");
    EXPECT_EQ(Print({"polar-sheet", "-o", pdf, "--force"}), 0);
    // An unknown sheet kind, a non-PDF output name, --client together with --project, a table slot
    // given to table-db, and an input file given to polar-sheet.
    const std::vector<std::vector<std::string>> usage = {
        {"poster", "-o", (dir / "x.pdf").string()},
        {"diagram", kPatterns + "quadrants.hor", "-o", (dir / "x.png").string()},
        {"diagram", kPatterns + "quadrants.hor", "--client", "a", "--project", "b", "-o", (dir / "x.pdf").string()},
        {"table-db", kPatterns + "quadrants.hor", "--table-slot", "a", "-o", (dir / "x.pdf").string()},
        {"polar-sheet", kPatterns + "quadrants.hor", "-o", (dir / "x.pdf").string()},
    };
    for (const auto& args : usage) EXPECT_EQ(Print(args), 2) << args[0];
    // None of the refused runs created the output.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
}

TEST_F(PrintCommandTest, SheetsAreSavedThroughALinkKeepingTheMode) {
    // The command takes only a .pdf output name, so the helper's path is renamed to one for the
    // run and renamed back afterwards, where the helper looks for it.
    test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
        std::string out = path + ".pdf";
        std::filesystem::rename(path, out);
        std::string err;
        bool ok = Print({"diagram", kPatterns + "quadrants.hor", "-o", out, "--force"}, &err) == 0;
        std::filesystem::rename(out, path);
        EXPECT_EQ(err, "");
        return ok;
    });
}

// The tables and the legend line up their columns with blanks: the PDF carries a fixed-pitch face.
TEST_F(PrintCommandTest, TablesAndTheLegendPrintInAFixedPitchFace) {
    std::string pdf = (dir / "tabela.pdf").string();
    ASSERT_EQ(Print({"table-db", kPatterns + "quadrants.hor", "-o", pdf}), 0);
    // pdffonts lists the fonts that the PDF names.
    std::string command = "pdffonts '" + pdf + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string fonts;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) fonts.append(buffer, n);
    ::pclose(pipe);
    EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
    // The rows still read as they did: angle, blanks, level.
    EXPECT_NE(Squeeze(PdfText(pdf)).find("090 -6.02"), std::string::npos);
}

TEST_F(PrintCommandTest, ASheetSurvivesTheFaultsOfASave) {
    // Success is exit code 0, and --force lets each attempt write over the previous output.
    test::ExpectWriterSurvivesFaults(
        "saida.pdf",
        [&](const std::string& out) {
            std::string err;
            return Print({"diagram", kPatterns + "quadrants.hor", "-o", out, "--force"}, &err) == 0;
        },
        false);
}

// A sheet is drawn into memory: a read-only or nearly full TMPDIR changes nothing, nothing is left
// there, and a print server that never answers is never asked (writing a PDF needs no queue). The
// real program, each time a process of its own.
TEST_F(PrintCommandTest, APdfNeedsNeitherTmpdirNorAPrintServer) {
    // Binding to port 0 lets the system choose a free loopback port, and getsockname reads it back
    // for CUPS_SERVER.
    int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    std::string cups = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    // A fresh folder is always tried. A read-only folder and a nearly full file system are tried
    // only when the environment names them.
    std::vector<std::string> places = {(dir / "tmp").string()};
    std::filesystem::create_directory(places[0]);
    if (const char* readonly = std::getenv("ZORODOD_READONLY_DIR"); readonly && *readonly) places.push_back(readonly);
    std::string nearlyFull;
    int lock = -1;
    if (const char* full = std::getenv("ZORODOD_FULL_DISK"); full && *full) {
        // One test at a time fills the shared file system (the writers' fault tests take this lock too).
        lock = ::open((std::string(full) + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lock, 0);
        ::flock(lock, LOCK_EX);
        nearlyFull = std::string(full) + "/enche";
        std::FILE* filler = std::fopen(nearlyFull.c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::string block(1024, 'x');
        // Writes 1 KiB blocks until a write or a flush fails. The file stays until the end, so
        // every run sees a full disk.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
        places.push_back(full);
    }
    // Qt's own runtime folder, as a desktop session gives it (else Qt makes one in TMPDIR).
    std::filesystem::path runtime = dir / "run";
    std::filesystem::create_directory(runtime);
    // Owner-only permissions, as a runtime folder is expected to have.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    for (const std::string& tmp : places) {
        std::set<std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(tmp)) before.insert(entry.path().string());
        for (const char* kind : {"diagram", "table-db", "polar-sheet"}) {
            std::string pdf = (dir / (std::string(kind) + ".pdf")).string();
            // polar-sheet takes no input file; the other two take the pattern, quoted and followed
            // by a blank.
            std::string file = std::string(kind) == "polar-sheet" ? "" : "'" + kPatterns + "quadrants.hor' ";
            // `timeout` only keeps a hang from holding the test for minutes.
            std::string command = "env -i TMPDIR='" + tmp + "' CUPS_SERVER=" + cups + " XDG_RUNTIME_DIR='" +
                                  runtime.string() + "' timeout 60 '" ZORODOD_PROGRAM "' print " + kind + " " + file +
                                  "-o '" + pdf + "' --force";
            // The result is 0 only when the program exits with 0 and timeout did not stop it.
            EXPECT_EQ(std::system(command.c_str()), 0) << tmp << " " << kind;
            std::string bytes = Read(pdf);
            EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << tmp;
            // "%%EOF" must lie within the last 16 bytes, so the file was written to its end. A
            // file of 16 bytes or fewer is searched whole.
            EXPECT_NE(bytes.find("%%EOF", bytes.size() > 16 ? bytes.size() - 16 : 0), std::string::npos)
                << tmp << ": no trailer";
        }
        std::set<std::string> after;
        for (const auto& entry : std::filesystem::directory_iterator(tmp)) after.insert(entry.path().string());
        // The three runs left the temporary folder's entries exactly as they were.
        EXPECT_EQ(after, before) << tmp;
    }
    if (!nearlyFull.empty()) std::filesystem::remove(nearlyFull);
    if (lock >= 0) ::close(lock); // and the lock with it
    // With a zero timeout, poll reports POLLIN on a listening socket only when a connection is
    // waiting. A result of 0 means nothing connected.
    pollfd waiting{server, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "the print server was asked";
    ::close(server);
}
