/*
 * Builds, once, the static table of every data-entry field and answers lookups on it. A file-local
 * builder carries the current form and group captions as state. Each per-form function sets that
 * state and then adds fields, which copy it, so the order of calls fixes both the catalogue order
 * and each field's grouping. FieldCatalogue builds the table on first use and FindFieldInfo
 * searches it by name. FormCatalogue lists the page forms, and FieldRole, FieldKey and AsciiLower
 * turn a field name into the key used in the document.
 */
#include "field_catalogue.h"

namespace {

// These short aliases keep the per-form lists below readable; Add takes them directly when no
// helper fits.
constexpr auto Edit = TFieldKind::Edit;
constexpr auto Pick = TFieldKind::PickList;
constexpr auto Memo = TFieldKind::Memo;

// Collects fields in order while holding the form and group captions that every added field
// inherits. Those captions persist across Add calls until they are changed, so each field lands in
// whichever group was set last.
struct TBuilder {
    QVector<TFieldInfo> Fields;
    // This is the current placement state, copied into each new field. Each per-form function sets
    // Form, and Groups sets the three captions.
    QString Form, ParentGroup, Group, SubGroup;

    // Every other helper ends here. The name is read as Latin-1, which covers the ASCII field
    // names used here. The current Form and group captions are copied onto the entry, so a later
    // Groups call does not move fields already added.
    void Add(const char *name, TFieldKind kind, int tag, const QString &label, const QString &column = QString(),
             bool enabled = true)
    {
        TFieldInfo f;
        f.Name = QString::fromLatin1(name);
        f.Kind = kind;
        f.Tag = tag;
        f.Form = Form;
        f.ParentGroup = ParentGroup;
        f.Group = Group;
        f.SubGroup = SubGroup;
        f.Label = label;
        f.Column = column;
        f.Enabled = enabled;
        Fields.append(f);
    }
    // The helpers fix kind and Tag per role. Text is an edit with Tag 0 (saved text) and Number an
    // edit with Tag 1 (saved numeric, optional table column). PickList has Tag 0 (saved pick
    // list), Input is an edit with Tag 2 (not saved), and EditorPickList a pick list with Tag 1
    // (not saved).
    void Text(const char *name, const QString &label) { Add(name, Edit, 0, label); }
    void Number(const char *name, const QString &label, const QString &column = QString()) { Add(name, Edit, 1, label, column); }
    void PickList(const char *name, const QString &label) { Add(name, Pick, 0, label); }
    void Input(const char *name, const QString &label) { Add(name, Edit, 2, label); }
    void EditorPickList(const char *name, const QString &label) { Add(name, Pick, 1, label); }
    // Sets all three captions at once. Omitting sub clears any SubGroup left from a previous table
    // block, so a block caption never leaks into later fields.
    void Groups(const QString &parent, const QString &group, const QString &sub = QString())
    {
        ParentGroup = parent;
        Group = group;
        SubGroup = sub;
    }
};

// The general page has no group boxes, so its fields carry only Form and Label.
void BoreholeProperties(TBuilder &b)
{
    b.Form = QStringLiteral("TFrmBoreholeProperties");
    // Clears all group captions so this page's fields stay ungrouped whatever state the builder
    // holds.
    b.Groups({}, {});
    b.PickList("cmbService", QStringLiteral("Φορέας:"));
    b.Text("edtServiceDepartment", QStringLiteral("Διεύθυνση ή Τμήμα: "));
    b.PickList("cmbNetwork", QStringLiteral("Δίκτυο:"));
    b.PickList("cmbSubcategory", QStringLiteral("Υποκατηγορία:"));
    b.Text("edtMunicipality", QStringLiteral("Δήμος ή Κοινότητα:"));
    b.PickList("cmbPrefecture", QStringLiteral("Νομός:"));
    b.Text("edtPosition", QStringLiteral("Τοποθεσία:"));
    b.Text("edtServiceID", QStringLiteral("Κωδικός Υπηρεσίας:"));
    b.Text("edtBoreholeName", QStringLiteral("Όνομα Γεώτρησης ή Πηγής:"));
    b.Text("edtAdminRegion", QStringLiteral("Διοικητική Περιφέρεια:"));
    b.PickList("cmbWaterDivision", QStringLiteral("Υδατικό Διαμέρισμα:"));
    b.PickList("cmbBasin", QStringLiteral("Λεκάνη Απορροής:"));
    b.PickList("cmbGWUse", QStringLiteral("Χρήση Υπογείου Νερού:"));
    b.PickList("cmbLandUse", QStringLiteral("Χρήση Γης:"));
    b.PickList("cmbSpringFlow", QStringLiteral("Ροή Πηγής:"));
    b.PickList("cmbSpringType", QStringLiteral("Είδος Πηγής:"));
    b.PickList("cmbAqInfo", QStringLiteral("Πληροφορίες Υδροφορέων:"));
    b.Text("edtGeographicalDivision", QStringLiteral("Γεωγραφικό Διαμέρισμα:"));
    b.Text("edtGYSMap", QStringLiteral("Χάρτης ΓΥΣ:"));
    b.Number("edtMapX", QStringLiteral(" Χ :"));
    b.Number("edtAltitude", QStringLiteral("Υψόμετρο:"));
    b.Number("edtMapY", QStringLiteral("Υ:"));
    b.Text("edtMapScale", QStringLiteral("Κλίμακα:"));
    b.Number("edtAltReper", QStringLiteral("Ύψος REPER:"));
    b.Text("edtSubBasin", QStringLiteral("Υπολεκάνη:"));
    b.Text("edtDrillManufacurer", QStringLiteral("Κατασκευαστής Γεωτρύπανου:"));
    b.Text("edtDrillOperator", QStringLiteral("Χειριστής Γεωτρύπανου:"));
    // A memo with Tag 0 is the long-text kind that IsSavedField counts as saved; the header gives
    // this one its own fixed key.
    b.Add("edtGeneralInformation", Memo, 0, QStringLiteral("Παρατηρήσεις :"));
    // These two are disabled edits with Tag 2: they are shown but never saved.
    b.Add("edtDatabaseID", Edit, 2, QStringLiteral("Κωδικός στην Βάση Δεδομένων:"), {}, false);
    b.Add("edtMiscDBInfo", Edit, 2, QStringLiteral("Λοιπές πληροφορίες από βάση:"), {}, false);
    b.PickList("cmbDrillType", QStringLiteral("Τύπος Γεωτρύπανου:"));
    b.Text("edtDrillConstructionBegin", QStringLiteral("Έναρξη Κατασκευής:"));
    b.Text("edtDrillConstructionEnd", QStringLiteral("Λήξη:"));
    b.Number("edtManometricPipeLength", QStringLiteral("Μήκος πιεζομετρικού σωλήνα (m):"));
    b.Number("edtManometricPipeDiameter", QStringLiteral("Διάμετρος πιεζ/κού σωλήνα (mm):"));
    b.Text("edtGeologist", QStringLiteral("Γεωλόγος Μελετητής:"));
    b.Number("edtConcreteDepthFrom", QStringLiteral("ΒάθοςΤσιμέντωσης (m) Από:"));
    b.Number("edtConcreteDepthTo", QStringLiteral("Έως:"));
    b.PickList("cmbManometricPipeType", QStringLiteral("Τύπος πιεζομετρικού σωλήνα:"));
    b.PickList("cmbDrillHasGravel", QStringLiteral("Ύπαρξη Χαλίκωσης:"));
    b.PickList("cmbDrillElectricProbe", QStringLiteral("Ηλεκτρική Διασκόπιση:"));
    b.PickList("cmbDrillEnclosurePipe", QStringLiteral("Περιφραγματικός Σωλήνας:"));
    b.PickList("cmbDrillDevelopment", QStringLiteral("Ανάπτυξη:"));
    b.PickList("cmbDrillConcrete", QStringLiteral("Τσιμέντωση:"));
    b.Number("edtGravelFilterVolume", QStringLiteral("Όγκος Χαλικοφίλτρου (lt):"));
    b.Number("edtGravelFilterGrainFrom", QStringLiteral("Διαβάθμιση (mm) Από:"));
    b.Number("edtGravelFilterGrainTo", QStringLiteral("Διαβάθμιση (mm) Έως:"));
}

// Group captions repeat here because fields follow the page's component order, not one block per
// group box. The pick lists of several groups come first, then the inputs of the same groups.
// Entries share a group only when their caption strings match exactly, spaces included.
void GeologicalSection(TBuilder &b)
{
    b.Form = QStringLiteral("TFrmGeologicalSection");
    b.Groups({}, QStringLiteral("Γεωλογική τομή"));
    // By the Tag rules, editor pick lists (Tag 1) here and inputs (Tag 2) below are never saved.
    b.EditorPickList("cmbRockType", QStringLiteral("Είδος πετρώματος:"));
    b.EditorPickList("cmbRockColour", QStringLiteral("Χρώμα:"));
    b.EditorPickList("cmbRockSize", QStringLiteral("Μέγεθος:"));
    b.EditorPickList("cmbRockAge", QStringLiteral("Ηλικία:"));
    b.EditorPickList("cmbRockComposition", QStringLiteral("Σύσταση:"));
    // The caption keeps its leading and trailing spaces, and a trimmed copy would be a different
    // group value.
    b.Groups({}, QStringLiteral("  Περιγραφή Σκαριφήματος Σωλήνωσης  "));
    b.EditorPickList("cmbPipingMaterial", QStringLiteral("Υλικό:"));
    b.EditorPickList("cmbPipingType", QStringLiteral("Τύπος:"));
    b.Groups({}, QStringLiteral("Θέση Υδροφορέων"));
    b.EditorPickList("cmbAquiferHasWater", QStringLiteral("Υδροφόρο:"));
    b.Groups({}, QStringLiteral("Γεωλογική τομή"));
    b.Input("edtSectionLayerDepth", QStringLiteral("Βάθος (m):"));
    b.Input("edtSectionLayerDescr", QStringLiteral("Περιγραφή Στρώματος:"));
    b.Groups({}, QStringLiteral("  Περιγραφή Σκαριφήματος Σωλήνωσης  "));
    b.Input("edtPipingDepth", QStringLiteral("Βάθος (m):"));
    b.Input("edtPipingDiameter", QStringLiteral("Διάμ. (mm):"));
    b.Input("edtPipingThickness", QStringLiteral("Πάχος (mm):"));
    b.Input("edtPipingFilterOpening", QStringLiteral("Ανγμ. Φίλτρ. (mm):"));
    // The drilling description inputs have no label: each stands under its grid column.
    b.Groups({}, QStringLiteral("Περιγραφή Διατρητικής Στήλης"));
    // An empty label with a column caption marks a field that sits in a table cell.
    b.Add("edtDrillDescDepth", Edit, 2, QString(), QStringLiteral("Βάθος Βάσης"));
    b.Add("edtDrillDescDiameter1", Edit, 2, QString(), QStringLiteral("Διάμετρος Διάτρησης"));
    b.Add("edtDrillDescDiameter2", Edit, 2, QString(), QStringLiteral("Διάμετρος Διάτρησης2"));
    b.Add("edtDrillDescEnlargement", Edit, 2, QString(), QStringLiteral("Διάμετρος Διεύρυνσης"));
    b.Groups({}, QStringLiteral("Θέση Υδροφορέων"));
    b.Input("edtAquiferDepth", QStringLiteral("Βάθος (m):"));
}

// Holds a chemistry block generated from symbol names, then pumping data. It ends with four
// parameter tables whose field names join a letter with a row and column suffix.
void SupplementaryInfo(TBuilder &b)
{
    b.Form = QStringLiteral("TFrmSupplementaryInfo");
    b.Groups({}, QStringLiteral("Χημική Ανάλυση   "));
    static const char *const symbols[] = {"Ag", "Al", "As", "Ca", "Cd", "Cl", "CO2", "CO3", "Cr", "Cu", "F",
                                          "Fe", "H2S", "HCO3", "Hg", "K", "Mg", "Mn", "Na", "NaCl", "NH4", "Ni",
                                          "NO2", "NO3", "Pb", "PH", "PO4", "SAR", "SiO2", "SO4", "Zn"};
    // Each symbol gives one numeric field: "CO2" yields the name "edtSupplChemCO2" with the label
    // "CO2:". The byte array lives until Number returns, and Add copies the text at once, so the
    // temporary pointer is enough.
    for (const char *symbol : symbols) {
        const QByteArray name = QByteArray("edtSupplChem") + symbol;
        b.Number(name.constData(), QString::fromLatin1(symbol) + QLatin1Char(':'));
    }
    b.Number("edtSupplChemClass", QStringLiteral("Τάξη:"));
    b.Number("edtSupplOxPotential", QStringLiteral("Δυναμικό Οξειδοαναγωγής:"));
    b.Number("edtSupplElConductivity", QStringLiteral("Ηλεκτρική Αγωγιμότητα:"));
    b.Number("edtSupplElTemperature", QStringLiteral("Θερμοκρασία:"));
    b.Number("edtSupplElDryRemain", QStringLiteral("Ξηρό Υπόλειμμα:"));
    b.Number("edtSupplElHardness", QStringLiteral("Σκληρότητα:"));

    b.Groups({}, QStringLiteral("Στοιχεία Άντλησης"));
    b.Text("edtSupplPumpingDate", QStringLiteral("Ημερομηνία Άντλησης:"));
    b.Number("edtSupplHydrostaticLevel", QStringLiteral("Υδροστατική Στάθμη (m):"));
    b.Number("edtSupplPumpDischarge", QStringLiteral("Παροχή  Άντλησης (l/s):"));
    b.Text("edtSupplPumpingDuration", QStringLiteral("Διάρκεια Άντλησης: "));
    b.Number("edtSupplPumpDepth", QStringLiteral("Βάθος Τοποθέτησης Αντλίας (m): "));
    b.Number("edtSupplPumpLevel", QStringLiteral("Στάθμη Άντλησης (m): "));

    // A table per parameter: rows pumping / recovery, columns coefficient / exponent.
    struct TParam {
        const char *Letter;
        QString Caption;
    };
    const TParam params[] = {{"T", QStringLiteral("T Παροχητικότητα")},
                             {"S", QStringLiteral("S Αποθηκευτικότητα")},
                             {"R", QStringLiteral("R Ακτίνα Επιρροής")},
                             {"K", QStringLiteral("K Υδρολογική Αγωγιμότητα")}};
    const QString pumping = QStringLiteral("ΑΝΤΛΗΣΗ:"), recovery = QStringLiteral("ΕΠΑΝΑΦΟΡΑ:");
    const QString coef = QStringLiteral("Συντελεστής"), exponent = QStringLiteral("Εκθέτης");
    // For "T" this adds edtSupplTpumpCoef, edtSupplTretCoef, edtSupplTpumpExp and edtSupplTretExp.
    // Their row label is pumping or recovery, and their column is coefficient or exponent. Groups
    // is called per parameter, so each block gets its own SubGroup under the same Group.
    for (const TParam &p : params) {
        b.Groups({}, QStringLiteral("Υδρογεωλογικές παράμετροι"), p.Caption);
        const QByteArray base = QByteArray("edtSuppl") + p.Letter;
        b.Number((base + "pumpCoef").constData(), pumping, coef);
        b.Number((base + "retCoef").constData(), recovery, coef);
        b.Number((base + "pumpExp").constData(), pumping, exponent);
        b.Number((base + "retExp").constData(), recovery, exponent);
    }
}

// The header data are saved text and numbers. The record-data group holds only editor inputs and
// an editor pick list, none of them saved.
void Pumpings(TBuilder &b)
{
    b.Form = QStringLiteral("TFrmPumpings");
    b.Groups({}, QStringLiteral("Στοιχεία Άντλησης "));
    b.Text("edtPumpSheetCode", QStringLiteral("Κωδικός Φύλλου : "));
    b.Text("edtPumpPumpCode", QStringLiteral("Κωδικός Άντλησης:"));
    b.Text("edtPumpDepthMeasOrigin", QStringLiteral("Προέλευση Μετρήσεων Στάθμης :"));
    b.Text("edtPumpRegion", QStringLiteral("Περιοχή : "));
    b.Text("edtPumpStart", QStringLiteral("Έναρξη:"));
    b.Text("edtPumpEnd", QStringLiteral("Λήξη : "));
    b.Text("edtPumpDischargeMeasMode", QStringLiteral("Τρόπος Μέτρησης Παροχής:"));
    b.Number("edtPumpDepthLevel", QStringLiteral("Βάθος Στάθμης (m):"));
    b.Text("edtPumpReper", QStringLiteral("REPER : "));
    b.Number("edtPumpPumpDepth", QStringLiteral("Βάθος Τοποθέτησης αντλίας (m) :"));
    b.Number("edtPumpPipeDiameter", QStringLiteral("Διάμετρος Σωλήνα (mm):"));
    b.Text("edtPumpPumpType", QStringLiteral("Τύπος Αντλίας : "));
    b.Groups({}, QStringLiteral("Δεδομένα εγγραφής"));
    b.Input("edtPumpTimeFrom", QStringLiteral("Χρόνος από:"));
    b.Input("edtPumpLevelDepth", QStringLiteral("Βάθος στάθμης (m):"));
    b.Input("edtPumpDischarge", QStringLiteral("Παροχής (l/s):"));
    b.EditorPickList("cmbPumpGradient", QStringLiteral("Βαθμίδα"));
}

// Follows the same pattern as the pumping page: saved header fields first, then unsaved editor
// fields.
void Manometrics(TBuilder &b)
{
    b.Form = QStringLiteral("TFrmManometrics");
    b.Groups({}, QStringLiteral("Στοιχεία Πιεζομετρικών"));
    b.Number("edtManHeight", QStringLiteral("Υψόμετρο (m):"));
    b.Text("edtManPoint", QStringLiteral("Σημείο Μέτρησης:"));
    b.Text("edtManPosition", QStringLiteral("Τοποθεσία:"));
    b.Text("edtManMap", QStringLiteral("Χάρτης ΓΥΣ:"));
    b.Text("edtManReper", QStringLiteral("Reper:"));
    b.Groups({}, QStringLiteral("Δεδομένα εγγραφής"));
    b.Input("edtManLevel", QStringLiteral("Στάθμη (m):"));
    b.Input("edtManComments", QStringLiteral("Σχόλια:"));
    b.EditorPickList("cmbManArtesian", QStringLiteral("Αρτεσιανή:"));
}

// The only page with nested group boxes: most groups sit inside the outer box, whose caption goes
// in ParentGroup.
void WaterTable(TBuilder &b)
{
    b.Form = QStringLiteral("TFrmWaterTable");
    const QString outer = QStringLiteral("Σημείο Ύδατος");
    b.Groups(outer, QStringLiteral("Απογραφή"));
    b.Text("edtWTCencusNumber", QStringLiteral("Αριθμός απογραφής:"));
    b.Text("edtWTDate", QStringLiteral("Ημερομηνία:"));
    b.Groups(outer, QStringLiteral("Γεωγραφική Θέση Σημείου"));
    b.Text("edtWTReferenceMap", QStringLiteral("Χάρτης Αναφοράς:"));
    b.Text("edtWTRegion", QStringLiteral("Περιοχή:"));
    b.Text("edtWTReferenceSquare", QStringLiteral("Τετράγωνο Αναφοράς:"));
    b.Number("edtWTCoordX", QStringLiteral("Συντεταγμένη Χ:"));
    b.Number("edtWTCoordY", QStringLiteral("Συντεταγμένη Υ:"));
    b.Text("edtWTOwner", QStringLiteral("Ιδιοκτήτης:"));
    b.Groups(outer, QStringLiteral("Ποιότης Ύδατος"));
    b.Number("edtWTPH", QStringLiteral("PH:"));
    b.Number("edtWTTotalHardness", QStringLiteral("Ολική σκληρότης:"));
    b.Number("edtWTElectricalConductivity", QStringLiteral("Ηλεκτρική Αγωγιμότης:"));
    b.Number("edtWTTotalSalt", QStringLiteral("Σύνολο Αλάτων:"));
    b.Groups(outer, QStringLiteral("Είδος σημείου και υδρολογικαί παράμετροι τούτου"));
    b.Number("edtWTSeaLevel", QStringLiteral("Στάθμη Θαλάσσης (Θ):"));
    b.Number("edtWTAbsoluteHeight", QStringLiteral("Απόλυτον υψόμετρον (Η):"));
    b.Number("edtWTManometricLevel", QStringLiteral("Πιεζομετρική Στάθμη (πσ) :"));
    b.Text("edtWTSpringType", QStringLiteral("Είδος Πηγής:"));
    b.Number("edtWTWatherDepth", QStringLiteral("Βάθος ύδατος (Βυ):"));
    b.Number("edtWTShaftDepth", QStringLiteral("Βάθος Φρέατος (Βφ):"));
    b.Number("edtWTBoreholeDepth", QStringLiteral("Βάθος Γεωτρήσεως (βγ):"));
    b.Number("edtWTWaterColumn", QStringLiteral("Στήλη Ύδατος (Συ):"));
    b.Number("edtWTDiameter", QStringLiteral("Διάμετρος (Δ):"));
    b.Number("edtWTDischarge", QStringLiteral("Παροχή (Π): ( Κυβικά μέτρα /ώρα):"));
    // Directly in the outer group.
    b.Groups({}, outer);
    // Nested fields carry this caption as ParentGroup, while these carry it as Group. Code telling
    // the two apart must check both members.
    b.PickList("cmbWTWaterUse", QStringLiteral("Χρήση Ύδατος:"));
    b.PickList("cmbWTAquifer", QStringLiteral("Υδροφορεύς:"));
    b.Number("edtWTThA", QStringLiteral("Θ.α.:"));
    b.Number("edtWTThY", QStringLiteral("Θ.υ.:"));
    // Rows by month, columns depth h (m) and discharge π (m³/h).
    b.Groups(outer, QStringLiteral("Διακυμάνσεις h (πσ) και (π)"));
    // Each month is a row label with two cells, one in the h column and one in the π column.
    const QString h = QStringLiteral("h"), pi = QStringLiteral("π");
    b.Number("edtWTDecemberDepth", QStringLiteral("Δεκέμβριος"), h);
    b.Number("edtWTDecemberDischarge", QStringLiteral("Δεκέμβριος"), pi);
    b.Number("edtWTMarchDepth", QStringLiteral("Μάρτιος"), h);
    b.Number("edtWTMarchDischarge", QStringLiteral("Μάρτιος"), pi);
    b.Number("edtWTAugustDepth", QStringLiteral("Αύγουστος"), h);
    b.Number("edtWTAugustDischarge", QStringLiteral("Αύγουστος"), pi);
}

// The largest page holds census data, water characteristics, hardness, two ion tables and
// miscellaneous values. It ends with the probable salt composition and an unlabelled opinion memo.
void ChemicalAnalysis(TBuilder &b)
{
    b.Form = QStringLiteral("TFrmChemicalAnalysis");
    b.Groups({}, QStringLiteral("Απογραφή"));
    b.Text("edtChemaCensusNumber", QStringLiteral("Αριθμός απογραφής:"));
    b.Text("edtChemaRegisterNumber1", QStringLiteral("Αριθμός Μητρώου 1:"));
    b.Text("edtChemaRegisterNumber2", QStringLiteral("Αριθμός Μητρώου 2:"));
    b.Text("edtChemaOrigin", QStringLiteral("Προέλευσις:"));
    b.Text("edtChemaSamplingRegion", QStringLiteral("Περιοχή Δειγματοληψίας:"));
    b.Text("edtChemaSamplingDate", QStringLiteral("Ημερομηνία Δειγματοληψίας:"));
    b.Text("edtChemaAnalysisDate", QStringLiteral("Ημερομηνία Αναλύσεως:"));
    b.Groups({}, QStringLiteral("Χαρακτηριστικά ύδατος"));
    b.Text("edtChemaClarity", QStringLiteral("Διαύγεια:"));
    b.Text("edtChemaOdour", QStringLiteral("Οσμή:"));
    b.Text("edtChemaFlavour", QStringLiteral("Γεύσης:"));
    b.Number("edtChemaPH", QStringLiteral("PH:"));
    b.Number("edtChemaElectricConductivity", QStringLiteral("Ηλεκτρική Αγωγιμότης:"));
    b.Number("edtChemaMicroMhos", QStringLiteral("μ mhos/cm εις 25 C:"));
    b.Groups({}, QStringLiteral("Σκληρότης εις Γερμανικούς Βαθμούς"));
    b.Number("edtChemaHardnessTemp", QStringLiteral("Παροδική:"));
    b.Number("edtChemaPermanent", QStringLiteral("Μόνιμος:"));
    b.Number("edtChemaTotal", QStringLiteral("Ολική:"));

    // Rows by ion, columns milliequivalents (Eq) and milligrams (Gr) per litre.
    const QString ions = QStringLiteral("Ανιόντα- Κατιόντα");
    // These are the column captions of the ion tables. The calls below interleave rows and columns
    // in component order, so a table's cells are not grouped by row in the catalogue.
    const QString eq = QStringLiteral("Χιλιοστοϊσοδύναμα/λίτρο"), gr = QStringLiteral("Χλσγρ/λίτρο");
    // One row caption serves the totals of both tables, so the anion and cation totals differ only
    // in Group and Column.
    const QString total = QStringLiteral("Σύνολον:");
    // Both ion groups are nested in the ions box, while the grand total below sits directly in it.
    b.Groups(ions, QStringLiteral("Ανιόντα"));
    const QString cl = QStringLiteral("Χλώριον Cl:"), co3 = QStringLiteral("Ουδέτερον Ανθρακικό CO3:"),
                  hco3 = QStringLiteral("Όξινον Ανθρακικό HCO3:"), so4 = QStringLiteral("Θειικόν SO4:"),
                  no3 = QStringLiteral("Νιτρικόν NO3:"), no2 = QStringLiteral("Νιτρώδες NO2:");
    b.Number("edtChemaEqCl", cl, eq);
    b.Number("edtChemaEqTotalAnion", total, eq);
    b.Number("edtChemaGrCl", cl, gr);
    b.Number("edtChemaEqCO3", co3, eq);
    b.Number("edtChemaGrCO3", co3, gr);
    b.Number("edtChemaEqHCO3", hco3, eq);
    b.Number("edtChemaEqSO4", so4, eq);
    b.Number("edtChemaEqNO3", no3, eq);
    b.Number("edtChemaEqNO2", no2, eq);
    b.Number("edtChemaGrHCO3", hco3, gr);
    b.Number("edtChemaGrSO4", so4, gr);
    b.Number("edtChemaGrNO3", no3, gr);
    b.Number("edtChemaGrNO2", no2, gr);
    b.Number("edtChemaGrTotalAnion", total, gr);
    b.Groups(ions, QStringLiteral("Κατιόντα"));
    const QString ca = QStringLiteral("Ασβέστιον Ca++:"), mg = QStringLiteral("Μαγνήσιον Mg++:"),
                  na = QStringLiteral("Νάτριον Na+:"), k = QStringLiteral("Κάλιον Κ+:"),
                  fe = QStringLiteral("Σίδηρος Fe++:"), nh4 = QStringLiteral("Αμμώνιον NH4++:");
    b.Number("edtChemaEqCa", ca, eq);
    b.Number("edtChemaEqTotalCation", total, eq);
    b.Number("edtChemaGrCa", ca, gr);
    b.Number("edtChemaEqMg", mg, eq);
    b.Number("edtChemaGrMg", mg, gr);
    b.Number("edtChemaEqNa", na, eq);
    b.Number("edtChemaEqK", k, eq);
    b.Number("edtChemaEqFe", fe, eq);
    b.Number("edtChemaEqNH4", nh4, eq);
    b.Number("edtChemaGrNa", na, gr);
    b.Number("edtChemaGrK", k, gr);
    b.Number("edtChemaGrFe", fe, gr);
    b.Number("edtChemaGrNH4", nh4, gr);
    b.Number("edtChemaGrTotalCation", total, gr);
    b.Groups({}, ions);
    b.Number("edtChemaGrTotalAnionCation", QStringLiteral("Σύνολον Ανιόντων - Κατιόντων  χιλιοστόγραμμα/λίτρον: "));

    b.Groups({}, QStringLiteral("Διάφορα"));
    // This is the column caption, so each value below is a one-column table row.
    const QString mgPerLitre = QStringLiteral("χλσγρ/λτ");
    b.Number("edtChemaTotalSaltElectrometric", QStringLiteral("Σύνολον αλάτων (ηλεκτρομετρικώς):"), mgPerLitre);
    b.Number("edtChemaFreeCO2", QStringLiteral("Ελεύθερον Διοξείδιον άνθρακος:"), mgPerLitre);
    b.Number("edtChemaFreeHS", QStringLiteral("Ελεύθερον υδροθείον:"), mgPerLitre);
    b.Number("edtChemaSilicaAcid", QStringLiteral("Πυριτικόν οξυ:"), mgPerLitre);
    b.Number("edtChemaResidualNa", QStringLiteral("Υπολοιπόμενον Νάτριον:"), mgPerLitre);
    b.Number("edtChemaAlcalicDegree", QStringLiteral("Βαθμός Αλκαλιώσεως:"), mgPerLitre);
    b.Number("edtChemaSAR", QStringLiteral("S.A.R.:"), mgPerLitre);
    b.Text("edtChemaCharacterisation", QStringLiteral("Χαρακτηρισμός:"));

    b.Groups({}, QStringLiteral("Πιθανή σύστασις αλάτων είς χιλιοστοϊσοδύναμα/λίτρον"));
    struct TSalt {
        const char *Name;
        const char *Formula;
    };
    // Pairs a field name with a chemical formula, and the formula becomes the label, read as
    // Latin-1.
    static const TSalt salts[] = {
        {"edtChemaEqCaHCO32", "Ca(HCO3)2"}, {"edtChemaEqMgHCO32", "Mg(HCO3)2"}, {"edtChemaEqFEHCO32", "Fe(HCO3)2"},
        {"edtChemaEqNaHCO3", "NaHCO3"},     {"edtChemaEqKHCO3", "KHCO3"},       {"edtChemaEqCaSO4", "CaSO4"},
        {"edtChemaEqMgSO4", "MgSO4"},       {"edtChemaEqNa2SO4", "Na2SO4"},     {"edtChemaEqNaBr", "NaBr"},
        {"edtChemaEqK2SO4", "K2SO4"},       {"edtChemaEqCaCl2", "CaCl2"},       {"edtChemaEqMgCl2", "MgCl2"},
        {"edtChemaEqNaCl", "NaCl"},         {"edtChemaEqNaJ", "NaJ"},           {"edtChemaKCl", "KCl"},
        {"edtChemaEqCANO32", "Ca(NO3)2"},   {"edtChemaEqMgNO32", "Mg(NO3)2"},   {"edtChemaEqNaNO3", "NaNO3"},
        {"edtChemaEqKNO3", "KNO3"},         {"edtChemaEqCaCO3", "CaCO3"}};
    // Each salt gives one numeric field with no column, for example "edtChemaEqNaCl" labelled
    // "NaCl".
    for (const TSalt &s : salts)
        b.Number(s.Name, QString::fromLatin1(s.Formula));
    b.Number("edtChemaEqSaltTotal", QStringLiteral("Σύνολον:"));
    b.Text("edtChemaEqSaltGroup", QStringLiteral("Ομάδα:"));

    b.Groups({}, QStringLiteral("Γνωμάτευσις"));
    // An unlabelled memo with Tag 0, which the header names OpinionMemo with its own key.
    b.Add("edtOpinion", Memo, 0, QString());
}

// The call order sets the catalogue order: forms in page order 0, 1, 3, 4, 5, 7, 8. Each function
// sets Form and Groups before its first Add, so state left by the previous form never reaches the
// next.
QVector<TFieldInfo> BuildCatalogue()
{
    TBuilder b;
    BoreholeProperties(b);
    GeologicalSection(b);
    SupplementaryInfo(b);
    Pumpings(b);
    Manometrics(b);
    WaterTable(b);
    ChemicalAnalysis(b);
    // The fields are returned by value, and the builder's captions end with this scope.
    return b.Fields;
}

} // namespace

const QVector<TFieldInfo> &FieldCatalogue()
{
    // Built on the first call only, and C++ makes that initialisation thread-safe. The vector
    // never changes afterwards, so the returned reference and pointers into it stay valid for the
    // rest of the program.
    static const QVector<TFieldInfo> catalogue = BuildCatalogue();
    return catalogue;
}

const TFieldInfo *FindFieldInfo(const QString &name)
{
    // A linear scan ignoring case, in which the first match wins. The pointer refers into the
    // static catalogue, so callers must not free it.
    for (const TFieldInfo &f : FieldCatalogue())
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const QVector<TFormInfo> &FormCatalogue()
{
    // Pages are listed with their tab position. TFrmBoreholeChart and TFrmTimeseriesGraph add no
    // catalogue fields, and the time-series page comes last although its index is 6.
    static const QVector<TFormInfo> forms = {
        {QStringLiteral("TFrmBoreholeProperties"), QStringLiteral("Γενικά στοιχεία"), 0},
        {QStringLiteral("TFrmGeologicalSection"), QStringLiteral("Στοιχεία τομών"), 1},
        {QStringLiteral("TFrmBoreholeChart"), QStringLiteral("Τομή"), 2},
        {QStringLiteral("TFrmSupplementaryInfo"), QStringLiteral("Συμπληρωματικά Στοιχεία"), 3},
        {QStringLiteral("TFrmPumpings"), QStringLiteral("Αντλήσεις"), 4},
        {QStringLiteral("TFrmManometrics"), QStringLiteral("Πιεζομετρικά"), 5},
        {QStringLiteral("TFrmWaterTable"), QStringLiteral("Σημείο Ύδατος"), 7},
        {QStringLiteral("TFrmChemicalAnalysis"), QStringLiteral("Χημική ανάλυση"), 8},
        {QStringLiteral("TFrmTimeseriesGraph"), QStringLiteral("Χρονοσειρές"), 6},
    };
    return forms;
}

// Drops the three-character prefix: "edtMapX" gives "MapX" and "cmbBasin" gives "Basin". A name
// shorter than three characters gives an empty string.
QString FieldRole(const QString &name) { return name.mid(3); }

// Only A to Z change, by adding the ASCII distance 32, so 'M' (77) becomes 'm' (109). Every other
// character, Greek and accented Latin letters included, stays as it is, so the result does not
// depend on locale.
QString AsciiLower(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

// "edtMapX" becomes "mapx", so two names whose roles differ only in ASCII case map to one key.
QString FieldKey(const QString &name) { return AsciiLower(FieldRole(name)); }
