// analyze, erp, check, compose and diff: the analysis room's figures as text, CSV or JSON.
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "analysis/AnalysisReport.h"
#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/ConsolePlatform.h"
#include "cli/Declaring.h"
#include "formats/Registry.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

using Json = nlohmann::ordered_json;

// The cut of FILE opened alone into `slot` of `store`; nothing after the reader's message.
std::optional<SlotCut> OpenCut(PatternStore& store, int slot, const std::string& file, bool vertical, std::ostream& err,
                               int makersCut = 0) {
    // The platform writes the reader's messages to `err`, so a failed open needs no message of its
    // own here.
    ConsolePlatform platform(err);
    if (!OpenCommandLineFile(store, platform, slot, file, err, makersCut)) return std::nullopt;
    std::optional<SlotCut> cut = ReadSlotCut(store, slot, AbsolutePath(file), vertical);
    // With no positive level, `cut` is already empty and is returned as it is after this message.
    if (!cut) err << file << ": o diagrama não tem nível positivo\n";
    else if (cut->points.size() < 2) {
        // A cut read from a file with a single sample is refused, because a diagram needs at least
        // two points.
        err << file << ": o corte tem um só ponto, poucos para um diagrama\n";
        return std::nullopt;
    }
    return cut;
}

constexpr const char* kPartialCircle =
    "o diagrama não cobre o círculo inteiro: o que depende da parte sem dados fica sem valor";

// Each JSON figure keeps its key whether or not it was measured: a present value is rounded, and
// an absent one becomes null.
template <typename T, typename F> Json OrNull(const std::optional<T>& value, F round) {
    return value ? Json(round(*value)) : Json(nullptr);
}
// These wrappers take a plain double so they can be passed as the rounding function to OrNull and
// the lambdas below.
double Angle(double d) { return RoundAngle(d); }
double Tenth(double d) { return RoundTenth(d); }
double Hundredth(double d) { return RoundHundredth(d); }

// FILE[@AZ[:P]]: what follows the last "@" is the azimuth and the power when it reads as them;
// otherwise the whole is the file's name. A power must be positive.
std::optional<CompositeSource> ParseCompositeSource(const std::string& given) {
    // With no "@" suffix that can be read, the whole text is the name, at azimuth 0 with relative
    // power 1.
    CompositeSource source{given, 0, 1};
    std::size_t at = given.rfind('@');
    // A leading "@" (at 0) would leave an empty name, so "@90" stays a file name.
    if (at == std::string::npos || at == 0) return source;
    std::string rest = given.substr(at + 1);
    std::size_t colon = rest.find(':');
    std::optional<double> azimuth = ParseWholeNumber(rest.substr(0, colon));
    // Without a colon the power defaults to 1: "a.hor@90" gives azimuth 90 and power 1, and
    // "a.hor@90:2" gives power 2.
    std::optional<double> power = colon == std::string::npos ? 1.0 : ParseWholeNumber(rest.substr(colon + 1));
    if (!azimuth || !power) return source;
    // A power of 0 or below, or NaN, makes the whole argument invalid, which compose reports as a
    // usage error.
    if (!(*power > 0)) return std::nullopt;
    source.name = given.substr(0, at);
    source.azimuth = *azimuth;
    source.power = *power;
    return source;
}

} // namespace

std::optional<double> ParsePowerKw(const std::string& typed) {
    // "kw" before "w": the longer unit is tried first.
    // "kw" before "w": the longer unit is tried first; a power needs its unit.
    std::optional<NumberWithUnit> parsed = ParseNumberWithUnit(typed, {"kw", "w"});
    // Unit index 2 means no unit was typed; `!(value > 0)` also turns away NaN.
    if (!parsed || parsed->unit == 2 || !(parsed->value > 0)) return std::nullopt;
    // Index 0 is "kw" and is kept as it is; watts are divided, so "500W" gives 0.5 kW and "10kW"
    // gives 10.
    return parsed->unit == 0 ? parsed->value : parsed->value / 1000;
}

// check and erp read the horizontal pattern: a vertical cut is refused, as a usage error.
bool RefusedAsVertical(const SlotCut& cut, const std::string& command, const std::string& file, std::ostream& err) {
    if (!cut.vertical) return false;
    // The caller exits with 2, the code of a usage error, rather than 1.
    UsageError(err, command, file + ": é um corte vertical; " + command + " leva o diagrama horizontal");
    return true;
}

int AnalyzeCommand(const AnalyzeOptions& options, std::ostream& out, std::ostream& err) {
    auto store = std::make_unique<PatternStore>();
    std::optional<SlotCut> cut = OpenCut(*store, kSlotA, options.file, options.vertical, err, options.cut);
    if (!cut) return 1;
    // AnalyzeCut writes no message of its own here; an empty result only sets the exit code to 1.
    std::optional<PatternAnalysis> a = AnalyzeCut(cut->points, cut->vertical);
    if (!a) return 1;
    // The pair: a second file's vertical cut, or the first vertical cut of the same maker's file.
    std::optional<double> pairDirectivity;
    // The second file and --pair cannot both be given, because the declaration below marks them as
    // excluding each other.
    if (!options.verticalFile.empty() || options.pair) {
        if (cut->vertical) return UsageError(err, "analyze", options.file + ": o par começa pelo corte horizontal");
        std::string source = options.pair ? options.file : options.verticalFile;
        int verticalCut = 0;
        if (options.pair) {
            ImportResult read = ReadImportFile(AbsolutePath(source));
            // Cut numbers start at 1, so 0 means that none was found; the loop stops at the first
            // vertical cut, and cuts [H, V, V] give 2.
            for (std::size_t i = 0; read.file && i < read.file->cuts.size() && !verticalCut; ++i)
                if (read.file->cuts[i].vertical) verticalCut = static_cast<int>(i) + 1;
            if (!verticalCut) return UsageError(err, "analyze", source + ": --pair: o arquivo não tem corte vertical");
        }
        // Slot B keeps the horizontal cut in slot A open in the same store; the second file's cut
        // is read as vertical.
        std::optional<SlotCut> other = OpenCut(*store, kSlotB, source, true, err, verticalCut);
        if (!other) return 1;
        pairDirectivity = PairDirectivity(*cut, *other);
    }
    if (a->partial) {
        err << options.file << ": " << kPartialCircle << '\n';
        // The directivity depends on the whole circle, so it is dropped; the analysis is still
        // printed and the exit code stays 0.
        cut->directivityDbi.reset();
    }
    if (!options.json) {
        out << FiguresText(AnalysisFigures(*a, cut->directivityDbi, cut->vertical, pairDirectivity)) << '\n'
            << TableText(ExtremesTable(*a, cut->vertical));
        return 0;
    }
    auto pair = [](const auto& value, auto round) {
        return value ? Json::array({round(value->first), round(value->second)}) : Json(nullptr);
    };
    auto extremes = [](const std::vector<Extreme>& list) {
        Json rows = Json::array();
        for (const Extreme& e : list) rows.push_back(Json::array({Angle(e.angle), Hundredth(e.db)}));
        return rows;
    };
    // ordered_json keeps the keys in the order written here rather than sorting them.
    Json json = {
        {"peak_deg", Angle(a->peakDeg)},
        {"hpbw_deg", OrNull(a->hpbwDeg, Tenth)},
        {"hpbw_edges_deg", pair(a->hpbwEdgesDeg, Angle)},
        {"bw10_deg", OrNull(a->bw10Deg, Tenth)},
        {"fnbw_deg", OrNull(a->fnbwDeg, Tenth)},
        {"first_nulls_deg", pair(a->firstNullsDeg, Angle)},
        {"first_sidelobe_db", OrNull(a->firstSidelobeDb, Hundredth)},
        {"first_sidelobe_deg", OrNull(a->firstSidelobeDeg, Angle)},
        {"max_sidelobe_db", OrNull(a->maxSidelobeDb, Hundredth)},
        {"max_sidelobe_deg", OrNull(a->maxSidelobeDeg, Angle)},
        {"front_to_back_db", OrNull(a->frontToBackDb, Hundredth)},
        {"front_to_back_30_db", OrNull(a->frontToBack30Db, Hundredth)},
        {"directivity_dbi", OrNull(cut->directivityDbi, Hundredth)},
        {"pair_directivity_dbi", OrNull(pairDirectivity, Hundredth)},
        {"maxima", extremes(a->maxima)},
        {"minima", extremes(a->minima)},
    };
    // The tilt and null-fill figures only make sense for a vertical cut, so a horizontal cut's
    // object has no such keys.
    if (cut->vertical) {
        json["tilt_deg"] = OrNull(a->tiltDeg, Tenth);
        json["upper_sidelobe_suppression_db"] = OrNull(a->upperSidelobeSuppressionDb, Hundredth);
        json["null_fill_db"] = OrNull(a->nullFillDb, Hundredth);
        json["null_fill_percent"] = OrNull(a->nullFillPercent, Hundredth);
    }
    out << json.dump(2) << '\n';
    return 0;
}

int ErpCommand(const ErpOptions& options, std::ostream& out, std::ostream& err) {
    // Power, gain and loss are all checked before any file is read, so a bad option fails as a
    // usage error without touching the file.
    std::optional<double> power = ParsePowerKw(options.power);
    if (!power) return UsageError(err, "erp", "--power: " + options.power + " não é uma potência (10kW, 500W)");
    std::optional<Gain> gain = ReadGain(options.gain);
    if (!gain) return UsageError(err, "erp", "--gain: " + options.gain + " não é um ganho (6dBd, 8.15dBi)");
    std::optional<double> loss = ParseWholeNumber(options.loss);
    if (!loss || *loss < 0)
        return UsageError(err, "erp", "--loss: " + options.loss + " não é uma perda (dB, 0 ou mais)");
    // ReadGain has already accepted a bare number; this second parse only finds out whether a unit
    // was typed, so the user can be warned.
    if (std::optional<NumberWithUnit> typed = ParseNumberWithUnit(options.gain, {"dbd", "dbi"});
        typed && typed->unit == 2)
        err << "zorodod erp: --gain " << options.gain << " sem unidade: lido como dBd\n";
    auto store = std::make_unique<PatternStore>();
    std::optional<SlotCut> cut = OpenCut(*store, kSlotA, options.file, false, err, options.cut);
    if (!cut) return 1;
    if (RefusedAsVertical(*cut, "erp", options.file, err)) return 2;
    // Unlike analyze, erp refuses a partial circle outright, because every radial needs a level.
    if (cut->points.gap) {
        err << options.file << ": " << kPartialCircle << '\n';
        return 1;
    }
    std::optional<ErpTable> erp = ComputeErp(cut->points, {*power, *loss, gain->Dbd(), options.step});
    // An empty result means the maximum ERP overflowed, so the message points at the three inputs.
    if (!erp) {
        err << "A ERP máxima passa do que se pode calcular: confira --power, --gain e --loss\n";
        return 1;
    }
    Table rows = ErpRowsTable(*erp, options.csv);
    if (options.csv) out << CsvText(rows);
    else if (options.json) {
        Json list = Json::array();
        for (const ErpRow& row : erp->rows)
            list.push_back(Json::array({Angle(row.azimuth), RoundTenThousandth(row.field),
                                        ParseLeadingNumber(KilowattText(row.kw)), OrNull(row.dbk, Hundredth)}));
        Json json = {{"max_erp_kw", ParseLeadingNumber(KilowattText(erp->maxErpKw))}, {"rows", list}};
        out << json.dump(2) << '\n';
    } else out << FiguresText(ErpFigures(*erp)) << '\n' << TableText(rows);
    return 0;
}

int CheckCommand(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    auto store = std::make_unique<PatternStore>();
    std::optional<SlotCut> cut = OpenCut(*store, kSlotA, options.file, false, err, options.cut);
    if (!cut) return 1;
    if (RefusedAsVertical(*cut, "check", options.file, err)) return 2;
    std::optional<FmCheck> check = CheckFmDirectional(cut->points);
    if (!check) return 1;
    // A missing max/min ratio marks a circle that is only partly covered; the other figures may
    // still be present.
    if (!check->maxMinDb) err << options.file << ": " << kPartialCircle << '\n';
    if (options.json) {
        // Pass/fail flags become null along with the ratio, so a partial circle never reports a
        // pass.
        auto decided = [&](bool ok) { return check->maxMinDb ? Json(ok) : Json(nullptr); };
        Json json = {{"max_min_db", OrNull(check->maxMinDb, Hundredth)},
                     {"max_min_ok", decided(check->maxMinOk)},
                     {"worst_10deg_change_db", OrNull(check->worstChangeDb, Hundredth)},
                     {"worst_10deg_from_deg", check->worstChangeDb ? Json(check->worstFromDeg) : Json(nullptr)},
                     {"change_ok", decided(check->changeOk)},
                     {"change_rule_decides", options.protection},
                     {"rms_field", OrNull(check->rmsField, RoundTenThousandth)}};
        out << json.dump(2) << '\n';
    } else out << FiguresText(FmCheckFigures(*check));
    // `protection` decides whether the 2 dB in 10° rule also affects the exit code, as the
    // --protecao help says.
    return check->Holds(options.protection) ? 0 : 1;
}

int ComposeCommand(const ComposeOptions& options, std::ostream& err) {
    std::vector<CompositePart> parts;
    std::vector<CompositeSource> sources;
    for (const std::string& given : options.inputs) {
        std::optional<CompositeSource> parsed = ParseCompositeSource(given);
        if (!parsed) return UsageError(err, "compose", given + ": a potência relativa deve ser positiva");
        const CompositeSource& source = *parsed;
        // Each input gets its own store and reuses slot A, so the cuts never meet in one store;
        // only their samples are kept.
        auto store = std::make_unique<PatternStore>();
        std::optional<SlotCut> cut = OpenCut(*store, kSlotA, source.name, false, err);
        if (!cut) return 1;
        if (cut->vertical) {
            err << source.name << ": a composição leva diagramas horizontais\n";
            return 1;
        }
        parts.push_back({cut->samples, source.azimuth, source.power});
        sources.push_back(source);
    }
    // Powers whose sum passes the largest number leave no level to scale by: the one that does is named.
    double total = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        total += sources[i].power;
        // Two powers of 1e308 add up to infinity at the second one, which is the input named in
        // the message.
        if (!std::isfinite(total)) {
            err << options.inputs[i]
                << ": a soma das potências relativas passa do maior número que o programa guarda\n";
            return 1;
        }
    }
    std::optional<CutSamples> composite = Compose(parts, options.sum ? Combination::Sum : Combination::Envelope);
    if (!composite) {
        err << "A composição não tem nível positivo\n";
        return 1;
    }
    std::string output = AbsolutePath(options.output.path);
    std::string error;
    // The output path is checked before anything is written, and an existing file is accepted only
    // with force.
    if (!OutputAllowed(output, options.output.force, error)) {
        err << error << '\n';
        return 1;
    }
    // The sources go into the file with their azimuths and powers, next to the combined samples.
    std::string bytes = CompositeFileBytes(*composite, sources, options.sum ? Combination::Sum : Combination::Envelope);
    return WriteOutput(output, bytes, err) ? 0 : 1;
}

int DiffCommand(const DiffOptions& options, std::ostream& out, std::ostream& err) {
    auto store = std::make_unique<PatternStore>();
    std::optional<SlotCut> a = OpenCut(*store, kSlotA, options.fileA, false, err);
    if (!a) return 1;
    std::optional<SlotCut> b = OpenCut(*store, kSlotB, options.fileB, false, err);
    if (!b) return 1;
    // A difference with no result ends with 1 and no message here.
    std::optional<PatternDifference> difference = Difference(a->samples, b->samples);
    if (!difference) return 1;
    Table table = DifferenceTable(*difference);
    if (options.csv) out << CsvText(table);
    else out << FiguresText(DifferenceFigures(*difference)) << '\n' << TableText(table);
    return 0;
}

// ---- The declaration: its options, and what runs it ----------------------------------------

DeclaredCommand DeclareAnalyze(CLI::App& app) {
    // The options live in a shared_ptr so the values CLI11 fills in outlive this function and
    // reach the returned lambda.
    auto o = std::make_shared<AnalyzeOptions>();
    auto* analyze = app.add_subcommand("analyze", "analisa o diagrama nos pontos do próprio arquivo: lóbulos, nulos, "
                                                  "larguras (a HPBW interpolada; params dá a largura de feixe por "
                                                  "graus inteiros), frente-costas, extremos e, num corte vertical, "
                                                  "tilt e preenchimento de nulo");
    AddFileAndCut(*analyze, o->file, o->cut, "o arquivo de diagrama");
    auto* second = analyze
                       ->add_option("ARQUIVO_V", o->verticalFile,
                                    "o corte vertical do mesmo par: acrescenta a diretividade do par")
                       ->type_name("ARQUIVO_V");
    analyze
        ->add_flag("--pair", o->pair,
                   "o ARQUIVO de um fabricante tem os dois cortes: acrescenta a diretividade do par "
                   "(o primeiro corte horizontal e o primeiro vertical)")
        ->excludes(second);
    analyze->add_flag("--vertical", o->vertical, "lê o diagrama como corte vertical (horizonte a 90°)");
    analyze->add_flag("--json", o->json, "um objeto JSON em vez do texto");

    return {analyze, [o](Streams& s) { return AnalyzeCommand(*o, s.out, s.err); }};
}

DeclaredCommand DeclareErp(CLI::App& app) {
    auto o = std::make_shared<ErpOptions>();
    auto* erp = app.add_subcommand("erp", "a ERP por radial, da potência, das perdas e do ganho");
    AddFileAndCut(*erp, o->file, o->cut, "o diagrama horizontal");
    erp->add_option("--power", o->power, "a potência do transmissor em W ou kW (10kW)")
        ->type_name("POTÊNCIA")
        ->required();
    erp->add_option("--gain", o->gain, "o ganho da antena em dBd ou dBi (6dBd)")->type_name("GANHO")->required();
    erp->add_option("--loss", o->loss, "as perdas de linha e filtros em dB (0 por omissão)")->type_name("DB");
    erp->add_option("--step", o->step, "graus entre as linhas, a partir de 0 (10 por omissão)")
        ->type_name("GRAUS")
        ->check(Between(1, 360));
    auto* erpCsv = erp->add_flag("--csv", o->csv, "a tabela em CSV");
    erp->add_flag("--json", o->json, "um objeto JSON em vez do texto")->excludes(erpCsv);

    return {erp, [o](Streams& s) { return ErpCommand(*o, s.out, s.err); }};
}

DeclaredCommand DeclareCheck(CLI::App& app) {
    auto o = std::make_shared<CheckOptions>();
    auto* check = app.add_subcommand("check", "verifica as regras de antena diretiva de FM (47 CFR 73.316): sai "
                                              "com 1 quando o máximo/mínimo passa de 15 dB (e, com --protecao, "
                                              "quando a variação passa de 2 dB em 10°)");
    AddFileAndCut(*check, o->file, o->cut, "o diagrama horizontal");
    check->add_flag("--protecao", o->protection,
                    "a regra de 2 dB em 10° também decide a saída (antenas que protegem estações dos "
                    "§§ 73.213/73.215)");
    check->add_flag("--json", o->json, "um objeto JSON em vez do texto");

    return {check, [o](Streams& s) { return CheckCommand(*o, s.out, s.err); }};
}

DeclaredCommand DeclareCompose(CLI::App& app) {
    auto o = std::make_shared<ComposeOptions>();
    // The envelope flag has no field in ComposeOptions, so it lives in its own shared bool that
    // the lambda captures.
    auto envelope = std::make_shared<bool>(false);
    auto* compose = app.add_subcommand("compose", "compõe vários diagramas horizontais girados e ponderados num .hor");
    compose
        ->add_option("ARQUIVO", o->inputs,
                     "ARQUIVO[@AZIMUTE[:POTÊNCIA]]: o diagrama, seu azimute e "
                     "sua potência relativa (1 por omissão)")
        ->type_name("ARQUIVO")
        ->required();
    auto* composeEnvelope = compose->add_flag("--envelope", *envelope, "a envoltória: o maior campo de cada azimute");
    compose->add_flag("--sum", o->sum, "a soma das potências das fontes")->excludes(composeEnvelope);
    AddOutput(*compose, o->output, "SAÍDA.hor");

    return {compose, [o, envelope](Streams& s) {
                // The two flags exclude each other, but giving neither is also a usage error: the
                // combination must be named.
                return !*envelope && !o->sum ? UsageError(s.err, "compose", "dê --envelope ou --sum")
                                             : ComposeCommand(*o, s.err);
            }};
}

DeclaredCommand DeclareDiff(CLI::App& app) {
    auto o = std::make_shared<DiffOptions>();
    auto* diff = app.add_subcommand("diff", "a diferença A - B em dB grau a grau e a maior diferença");
    diff->add_option("ARQUIVO_A", o->fileA, "o diagrama A")->type_name("ARQUIVO_A")->required();
    diff->add_option("ARQUIVO_B", o->fileB, "o diagrama B")->type_name("ARQUIVO_B")->required();
    diff->add_flag("--csv", o->csv, "a tabela em CSV");

    return {diff, [o](Streams& s) { return DiffCommand(*o, s.out, s.err); }};
}

} // namespace zorodod
