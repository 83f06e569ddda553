// What hostile files, typed text, faults and collisions do to the commands: a named refusal or a
// whole output, never a crash, a half-written pair or an output written over an input.
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "support/TestSupport.h"
#include "text/SafeSave.h"

using namespace zorodod;
using test::CliRun;
using test::Zorodod;

namespace {

const std::string kPatterns = test::Fixture("patterns/");
const std::string kSinclair = test::Fixture("real/msi_Sinclair_SV460_890.msi");

// A command whose standard output is a full disk.
CliRun OnAFullDisk(const std::vector<std::string>& args) {
    int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    FileOutputBuffer buffer(fd);
    std::ostream out(&buffer);
    std::istringstream in;
    std::ostringstream err;
    int code = RunCommandLine(args, in, out, err);
    return {code, "", err.str()};
}

} // namespace

// Output that cannot be written is an error with its reason, not a success with half a JSON.
TEST(Safety, AnOutputThatCannotBeWrittenIsAnError) {
    const std::string hor = kPatterns + "quadrants.hor";
    const std::vector<std::vector<std::string>> commands = {
        {"analyze", hor, "--json"},
        {"erp", hor, "--power", "10kW", "--gain", "6dBd", "--csv"},
        {"erp", hor, "--power", "10kW", "--gain", "6dBd", "--json"},
        {"check", hor, "--json"},
        {"diff", hor, hor, "--csv"},
        {"samples", hor},
        {"identity", hor},
        {"params", hor},
        {"import", kSinclair, "--list"},
        {"--help"},
        {"convert", "--help"},
    };
    for (const auto& args : commands) {
        CliRun run = OnAFullDisk(args);
        EXPECT_EQ(run.code, 1) << args[0];
        EXPECT_TRUE(run.err.ends_with("erro ao escrever a saída: não há espaço no disco\n")) << args[0] << run.err;
    }
}

// A pair is written whole or not at all, and the message says what changed.
TEST(Safety, APairOfOutputsIsWrittenWholeOrNotAtAll) {
    test::TempDir dir;
    std::string out = dir.File("a.pat");
    ASSERT_EQ(Zorodod({"convert", kSinclair, "--to", "nsma", "-o", out}).code, 0);
    std::string h = test::ReadFile(dir.File("a_h.pat")), v = test::ReadFile(dir.File("a_v.pat"));
    SetSaveFaultsForTesting({2000, {}});
    CliRun full = Zorodod({"convert", kSinclair, "--to", "nsma", "--name", "Outro", "-o", out, "--force"});
    SetSaveFaultsForTesting({SIZE_MAX, {}, 1});
    CliRun split = Zorodod({"convert", kSinclair, "--to", "nsma", "--name", "Outro", "-o", out, "--force"});
    SetSaveFaultsForTesting({});
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, "Erro ao gravar o arquivo " + dir.File("a_h.pat") +
                            ": não há espaço no disco (a_h.pat e a_v.pat ficaram como estavam)\n");
    EXPECT_EQ(split.code, 1);
    EXPECT_EQ(split.err,
              "Erro ao gravar o arquivo " + dir.File("a_v.pat") +
                  ": erro de entrada e saída do disco (a_h.pat já foi substituído; a_v.pat ficou como estava)\n");
    EXPECT_NE(test::ReadFile(dir.File("a_h.pat")), h);
    EXPECT_EQ(test::ReadFile(dir.File("a_v.pat")), v);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// The outputs of a batch are claimed in the inputs' order by their real names, with or without
// --force; no conversion writes over a file it reads.
TEST(Safety, BatchOutputsNeverCollideNorReplaceAnInput) {
    test::TempDir dir;
    std::string msi = dir.Write("ant.msi", test::ReadFile(kSinclair));
    std::string hor = dir.Write("ant_h.hor", test::ReadFile(kPatterns + "quadrants.hor"));
    std::string folder = dir.File("saida");
    for (const char* force : {"", "--force"}) {
        std::vector<std::string> args = {"convert", msi, hor, "--to", "nsma", "--out-dir", folder};
        if (*force) args.push_back(force);
        CliRun batch = Zorodod(args);
        EXPECT_EQ(batch.code, 1);
        EXPECT_EQ(batch.err, hor + ": O arquivo " + folder + "/ant_h.pat já é a saída de " + msi + "\n");
        EXPECT_NE(test::ReadFile(folder + "/ant_h.pat").find("PATCUT:,H"), std::string::npos);
        EXPECT_NE(test::ReadFile(folder + "/ant_h.pat").find("SV460"), std::string::npos); // the .msi's own
    }
    std::string pat = dir.Write("x.pat", test::ReadFile(kPatterns + "nsma361_ascending.pat"));
    std::string named = dir.Write("m.hor", test::ReadFile(kSinclair)); // a maker's file, named like the program's
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", pat, "--to", "nsma", "-o", pat, "--force"},
          std::vector<std::string>{"convert", pat, "--to", "edx", "--out-dir", dir.File(""), "--force"},
          std::vector<std::string>{"import", named, "-o", named, "--force"}}) {
        std::string before = test::ReadFile(args[1]);
        CliRun run = Zorodod(args);
        EXPECT_EQ(run.code, 1) << args[0];
        EXPECT_NE(run.err.find(" é um dos arquivos lidos por esta conversão"), std::string::npos) << run.err;
        EXPECT_EQ(test::ReadFile(args[1]), before);
    }
}

// Two patterns of one plane, or three files, are bad usage: never one file's names over the other's levels.
TEST(Safety, ConvertTakesOneHorizontalAndOneVertical) {
    test::TempDir dir;
    std::string a = kPatterns + "quadrants.hor", b = kPatterns + "catalogue.hor", v = kPatterns + "sector.ver";
    for (const std::vector<std::string>& inputs : {std::vector<std::string>{a, b}, {v, v}, {a, v, b}}) {
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), inputs.begin(), inputs.end());
        args.insert(args.end(), {"--to", "msi", "-o", dir.File("x.msi")});
        CliRun run = Zorodod(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, "zorodod convert: dê um .hor e um .ver (zorodod convert --help)\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.msi")));
    EXPECT_EQ(Zorodod({"convert", a, v, "--to", "msi", "-o", dir.File("x.msi")}).code, 0);
}

// A gain line that is no gain refuses that file alone, named; the others of the batch convert.
TEST(Safety, AFileThatHasNoGainIsThatFilesRefusal) {
    test::TempDir dir;
    std::string good = dir.Write("bom.hor", test::ReadFile(kPatterns + "quadrants.hor"));
    std::string text = test::ReadFile(kPatterns + "quadrants.hor");
    std::string dashes =
        dir.Write("tracos.hor", text.substr(0, text.rfind("\r\n", text.size() - 3) + 2) + "Ganho ----- dBd\r\n");
    CliRun batch = Zorodod({"convert", dashes, good, "--to", "edx", "--gain", "12.5dBd", "--out-dir", dir.File("edx")});
    EXPECT_EQ(batch.code, 0) << batch.err; // the typed gain wins over the file's
    CliRun ungained = Zorodod({"convert", dashes, good, "--to", "edx", "--out-dir", dir.File("edx2")});
    EXPECT_EQ(ungained.code, 1);
    EXPECT_NE(ungained.err.find(dashes + ": EDX pede um ganho"), std::string::npos) << ungained.err;
    EXPECT_EQ(ungained.err.find("erro inesperado"), std::string::npos);
}

// Typed text and a maker's file never add a line to a header; frequency and tilt are numbers.
TEST(Safety, HeaderFieldsStayOnTheirLine) {
    test::TempDir dir;
    std::string out = dir.File("x.msi");
    CliRun typed = Zorodod({"convert", kSinclair, "--to", "msi", "-o", out, "--name", "P\nHORIZONTAL 2\n0 0",
                            "--frequency", "98.1 MHz", "--tilt", "4°"});
    ASSERT_EQ(typed.code, 0) << typed.err;
    std::string msi = test::ReadFile(out);
    EXPECT_NE(msi.find("NAME P HORIZONTAL 2 0 0\r\n"), std::string::npos);
    EXPECT_NE(msi.find("FREQUENCY 98.1\r\n"), std::string::npos);
    EXPECT_NE(msi.find("TILT 4\r\n"), std::string::npos);
    struct Refusal {
        std::string option, value, why;
    };
    const Refusal refusals[] = {
        {"--name", "P\xC0\x8AHORIZONTAL 2", "--name: o texto não é UTF-8 válido"},
        {"--maker", "M\xC0\x8D", "--maker: o texto não é UTF-8 válido"},
        {"--frequency", "98.1\nHORIZONTAL", "--frequency: 98.1\\nHORIZONTAL não é uma frequência em MHz (98.1)"},
        {"--tilt", "quatro", "--tilt: quatro não é um tilt em graus (4)"},
    };
    for (const auto& r : refusals) {
        CliRun run = Zorodod({"convert", kSinclair, "--to", "msi", "-o", dir.File("y.msi"), r.option, r.value});
        EXPECT_EQ(run.code, 2) << r.option;
        EXPECT_EQ(run.err, "zorodod convert: " + r.why + " (zorodod convert --help)\n");
    }
    // Control characters of a maker's file reach no converted header.
    std::string hostile = test::ReadFile(kSinclair);
    hostile.replace(hostile.find("NAME ") + 5, 0, "\x1b[2J\x0b\x0c\x07");
    std::string file = dir.Write("hostil.msi", hostile);
    for (const char* format : {"nsma", "tia", "msi", "csv"}) {
        ASSERT_EQ(Zorodod({"convert", file, "--to", format, "-o", dir.File(std::string("h.") + format)}).code, 0);
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::string name = entry.path().filename().string();
            if (name.rfind("h.", 0) != 0 && name.rfind("h_", 0) != 0) continue;
            std::string bytes = test::ReadFile(entry.path().string());
            for (char c : {'\x1b', '\x0b', '\x0c', '\x07'})
                EXPECT_EQ(bytes.find(c), std::string::npos) << entry.path() << " " << int(c);
        }
    }
}

// Messages name what they are about; an empty output name is bad usage.
TEST(Safety, MessagesNameTheirFile) {
    test::TempDir dir;
    std::string zeros = dir.Write("zeros.csv", "0,-inf\n90,-inf\n180,-inf\n");
    CliRun import = Zorodod({"import", zeros, "-o", dir.File("z.hor")});
    EXPECT_EQ(import.err, zeros + ": Corte 1: sem valores positivos\n");
    std::string points = dir.Write("pontos.txt", "0 1\n90\n");
    CliRun create = Zorodod({"create", "--type", "horizontal", points, "-o", dir.File("c.hor")});
    EXPECT_EQ(create.err, points + ": linha 2: esperava ângulo e valor\n");
    std::string hor = kPatterns + "quadrants.hor";
    CliRun compose = Zorodod({"compose", hor + "@0:1e308", hor + "@90:1e308", "--sum", "-o", dir.File("s.hor")});
    EXPECT_EQ(compose.code, 1);
    EXPECT_EQ(compose.err,
              hor + "@90:1e308: a soma das potências relativas passa do maior número que o programa guarda\n");
    CliRun empty = Zorodod({"create", "--type", "horizontal", points, "-o", ""});
    EXPECT_EQ(empty.code, 2);
    EXPECT_EQ(empty.err, "zorodod create: -o: o nome está vazio (zorodod create --help)\n");
    CliRun folder = Zorodod({"convert", hor, "--to", "csv", "-o", dir.File("falta/")});
    EXPECT_EQ(folder.err,
              "Erro ao gravar o arquivo " + dir.File("falta/") + ": falta o nome do arquivo depois da pasta\n");
}

// A SPLAT! pair with an empty half: the other half is read and the empty one named, in every command.
TEST(Safety, AnEmptySplatHalfIsNamedNeverACrash) {
    test::TempDir dir;
    std::string az = dir.Write("x.az", "0\n0 1\n90 0.5\n180 0.25\n270 0.5\n");
    dir.Write("x.el", " \n; nada\n");
    CliRun list = Zorodod({"import", dir.File("x.el"), "--list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "1\t–\tH\t\t4\t0\t270\n");
    EXPECT_EQ(list.err, "Importa Diagrama: x.el: arquivo vazio\n");
    CliRun convert = Zorodod({"convert", az, "--to", "msi", "-o", dir.File("x.msi")});
    EXPECT_EQ(convert.code, 0);
    EXPECT_NE(convert.err.find("Converte Diagrama: x.el: arquivo vazio\n"), std::string::npos);
    std::string msi = test::ReadFile(kSinclair);
    std::string hostile = dir.Write("hostil.msi", msi.replace(msi.find("FREQUENCY"), 0, "GAIN \x1b[2Jx dBi\n"));
    EXPECT_EQ(Zorodod({"import", hostile, "--list"}).err, // no escape sequence reaches a terminal
              "Importa Diagrama: Ganho \"\\x1b[2Jx dBi\" não é um número: o campo fica vazio\n");
    CliRun batch = Zorodod({"import", az, "--out-dir", dir.File("lote")});
    EXPECT_EQ(batch.code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("lote/x.hor")));
}

// A batch whose folder is moved while it writes: every file is whole in the moved folder and the
// final sync goes through the folder the batch opened, not through its old name.
TEST(Safety, ABatchSyncsTheFolderItOpened) {
    test::TempDir dir;
    std::string folder = dir.File("lote");
    bool moved = false;
    SetSaveFaultsForTesting({SIZE_MAX, [&] {
                                 if (!moved) std::filesystem::rename(folder, dir.File("movido"));
                                 moved = true;
                             }});
    CliRun batch = Zorodod({"convert", kSinclair, "--to", "msi", "--out-dir", folder});
    SetSaveFaultsForTesting({});
    EXPECT_EQ(batch.code, 0) << batch.err;
    EXPECT_EQ(batch.err, "");
    EXPECT_TRUE(std::filesystem::exists(dir.File("movido/msi_Sinclair_SV460_890.msi")));
}
