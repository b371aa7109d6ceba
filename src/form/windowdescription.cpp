/*
 * Holds the order window as constant data: one WindowDescription for the form and a table of
 * ControlDescriptions, each tied to its parent by name rather than by pointer. Three accessors
 * hand out references or pointers into that data. Callers walk controls() in its order, look
 * single entries up with findControl, and read window() for the form itself. The memos on the data
 * page carry the lists that handlers copy into combo boxes; Memo8 and Memo9 hold the order-code
 * buffer and the blank text that Label23Click puts back into it. The tables are const, so nothing
 * changes after start-up.
 */
#include "form/windowdescription.h"

#include "shopsettings.h"

#include <algorithm>

namespace form {

namespace {

// Twenty-nine default-constructed, empty views. Memo8 and Memo9 both take them as their items, so
// each memo starts with 29 blank lines rather than with no lines at all. Label23Click copies
// Memo9's text into Memo8 after the code is taken, so Memo9 stays the blank template the buffer
// returns to. This is defined above kControls because dynamic initialisation within one
// translation unit runs in order of definition; placed below, the table would copy an empty
// vector.
const std::vector<std::string_view> kBlankLines(29, std::string_view());
// Shared by ComboBox9 and ComboBox10, so the Golf 4 pointers and the pointer-tip LEDs always offer
// the same colours in the same order. Both boxes preselect index 0, which is "Rot", and start
// disabled. For the same initialisation-order reason as kBlankLines, this must stay above
// kControls. Memo7 lists the same five words in its own literal, so changing this list does not
// change that memo.
const std::vector<std::string_view> kPointerColours = {"Rot", "Blau", "Weiß", "Grün", "Gelb"};

// clang-format off
const std::vector<ControlDescription> kControls = {
    {.name = "Timer1", .kind = Kind::Timer, .parent = "Form1", .interval = 100, .event = "Timer1Timer"},
    {.name = "PageControl1", .kind = Kind::PageControl, .parent = "Form1", .left = 0, .top = 0, .width = 473, .height = 705, .tabOrder = 0},
    {.name = "TabSheet1", .kind = Kind::TabSheet, .parent = "PageControl1", .caption = "Tachoumbau"},
    {.name = "TabSheet4", .kind = Kind::TabSheet, .parent = "PageControl1", .caption = "TabSheet4"},

    // The order page. GroupBox7 and the two order-kind buttons lie on top of GroupBox2 but belong
    // to the page, so they stay usable while the conversion group is locked.
    {.name = "GroupBox1", .kind = Kind::GroupBox, .parent = "TabSheet1", .left = 0, .top = 0, .width = 465, .height = 129, .caption = " Original Tachowerte: ", .tabOrder = 0},
    {.name = "GroupBox2", .kind = Kind::GroupBox, .parent = "TabSheet1", .left = 0, .top = 136, .width = 465, .height = 273, .caption = " Tachoumbau: ", .enabled = false, .tabOrder = 1},
    {.name = "GroupBox4", .kind = Kind::GroupBox, .parent = "TabSheet1", .left = 0, .top = 416, .width = 465, .height = 121, .caption = " Extras: ", .enabled = false, .tabOrder = 2},
    {.name = "GroupBox6", .kind = Kind::GroupBox, .parent = "TabSheet1", .left = 0, .top = 616, .width = 465, .height = 57, .caption = " Kosten: ", .tabOrder = 3},
    {.name = "GroupBox7", .kind = Kind::GroupBox, .parent = "TabSheet1", .left = 8, .top = 184, .width = 449, .height = 89, .caption = " Tachoscheiben: ", .tabOrder = 4},
    {.name = "RadioButton4", .kind = Kind::RadioButton, .parent = "TabSheet1", .left = 56, .top = 160, .width = 193, .height = 17, .caption = "Nur Tachoscheiben-bestellung", .checked = true, .bold = true, .tabOrder = 5, .event = "RadioButton4Click"},
    {.name = "RadioButton3", .kind = Kind::RadioButton, .parent = "TabSheet1", .left = 280, .top = 160, .width = 113, .height = 17, .caption = "Tachoumbau", .bold = true, .tabOrder = 6, .event = "RadioButton3Click"},
    {.name = "GroupBox8", .kind = Kind::GroupBox, .parent = "TabSheet1", .left = 0, .top = 544, .width = 465, .height = 65, .caption = " Adresse: ", .tabOrder = 7},

    // The original instrument.
    {.name = "Label1", .kind = Kind::Label, .parent = "GroupBox1", .left = 8, .top = 24, .width = 118, .height = 13, .caption = "Anfangsgeschwindigkeit:"},
    {.name = "Label2", .kind = Kind::Label, .parent = "GroupBox1", .left = 8, .top = 72, .width = 98, .height = 13, .caption = "Endgeschwindigkeit:"},
    {.name = "Label3", .kind = Kind::Label, .parent = "GroupBox1", .left = 160, .top = 24, .width = 100, .height = 13, .caption = "Anfang roter Bereich:"},
    {.name = "Label4", .kind = Kind::Label, .parent = "GroupBox1", .left = 160, .top = 72, .width = 91, .height = 13, .caption = "Ende roter Bereich:"},
    {.name = "Label5", .kind = Kind::Label, .parent = "GroupBox1", .left = 312, .top = 24, .width = 119, .height = 13, .caption = "Hersteller (Falls bekannt):"},
    {.name = "Label6", .kind = Kind::Label, .parent = "GroupBox1", .left = 328, .top = 97, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label6Click"},
    {.name = "ComboBox1", .kind = Kind::ComboBox, .parent = "GroupBox1", .left = 8, .top = 40, .width = 145, .height = 21, .items = {"0 km/h", "20km/h"}, .tabOrder = 0, .event = "ComboBox1Change", .namedBy = "Label1"},
    {.name = "ComboBox2", .kind = Kind::ComboBox, .parent = "GroupBox1", .left = 8, .top = 88, .width = 145, .height = 21, .tabOrder = 1, .namedBy = "Label2"},
    {.name = "ComboBox3", .kind = Kind::ComboBox, .parent = "GroupBox1", .left = 160, .top = 40, .width = 145, .height = 21, .items = {"4500 U/Min", "5500 U/Min", "6000 U/Min", "6500 U/Min", "6900 U/Min"}, .tabOrder = 2, .event = "ComboBox3Change", .namedBy = "Label3"},
    {.name = "ComboBox4", .kind = Kind::ComboBox, .parent = "GroupBox1", .left = 160, .top = 88, .width = 145, .height = 21, .items = {" "}, .tabOrder = 3, .namedBy = "Label4"},
    {.name = "CheckBox1", .kind = Kind::CheckBox, .parent = "GroupBox1", .left = 312, .top = 80, .width = 113, .height = 17, .caption = "Mit MFA Anzeige", .tabOrder = 4},
    {.name = "ComboBox5", .kind = Kind::ComboBox, .parent = "GroupBox1", .left = 312, .top = 40, .width = 145, .height = 21, .items = {"VDO", "TRW", "Motometer", "Unbekannt"}, .tabOrder = 5, .event = "ComboBox5Change", .namedBy = "Label5"},

    // The conversion options.
    {.name = "GroupBox3", .kind = Kind::GroupBox, .parent = "GroupBox2", .left = 8, .top = 144, .width = 209, .height = 121, .caption = " Hauptbeleuchtung: ", .tabOrder = 0},
    {.name = "GroupBox5", .kind = Kind::GroupBox, .parent = "GroupBox2", .left = 224, .top = 144, .width = 233, .height = 121, .caption = " Display Beleuchtung: ", .tabOrder = 1},

    {.name = "Label10", .kind = Kind::Label, .parent = "GroupBox3", .left = 8, .top = 72, .width = 30, .height = 13, .caption = "Farbe:"},
    {.name = "Label11", .kind = Kind::Label, .parent = "GroupBox3", .left = 136, .top = 24, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label11Click"},
    {.name = "Label12", .kind = Kind::Label, .parent = "GroupBox3", .left = 136, .top = 48, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label12Click"},
    {.name = "RadioButton2", .kind = Kind::RadioButton, .parent = "GroupBox3", .left = 8, .top = 48, .width = 121, .height = 17, .caption = "Durchleuchttechnik", .tabOrder = 0},
    {.name = "RadioButton1", .kind = Kind::RadioButton, .parent = "GroupBox3", .left = 8, .top = 24, .width = 129, .height = 17, .caption = "Normale Beleuchtung", .tabOrder = 1},
    {.name = "ComboBox6", .kind = Kind::ComboBox, .parent = "GroupBox3", .left = 8, .top = 88, .width = 129, .height = 21, .items = {"Blau", "Weiß", "Rot", "Grün"}, .tabOrder = 2, .namedBy = "Label10", .belongsTo = "GroupBox3"},

    {.name = "Label7", .kind = Kind::Label, .parent = "GroupBox5", .left = 8, .top = 40, .width = 82, .height = 13, .caption = "Hintergrundfarbe:"},
    {.name = "Label8", .kind = Kind::Label, .parent = "GroupBox5", .left = 120, .top = 40, .width = 84, .height = 13, .caption = "Farbe der Zahlen:"},
    {.name = "Label9", .kind = Kind::Label, .parent = "GroupBox5", .left = 136, .top = 16, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label9Click"},
    {.name = "Label13", .kind = Kind::Label, .parent = "GroupBox5", .left = 8, .top = 80, .width = 210, .height = 13, .caption = "Diese Kombination ist bei Motometer Tachos", .visible = false},
    {.name = "Label20", .kind = Kind::Label, .parent = "GroupBox5", .left = 8, .top = 96, .width = 171, .height = 13, .caption = "ab 0km/h nur in Blau/Weiß möglich!"},
    {.name = "ComboBox7", .kind = Kind::ComboBox, .parent = "GroupBox5", .left = 8, .top = 56, .width = 105, .height = 21, .items = {"Weiß", "Blau", "Rot", "Grün", "Gelb"}, .tabOrder = 0, .namedBy = "Label7"},
    {.name = "ComboBox8", .kind = Kind::ComboBox, .parent = "GroupBox5", .left = 120, .top = 56, .width = 105, .height = 21, .items = {"Schwarz"}, .itemIndex = 0, .tabOrder = 1, .namedBy = "Label8"},
    {.name = "CheckBox2", .kind = Kind::CheckBox, .parent = "GroupBox5", .left = 8, .top = 16, .width = 121, .height = 17, .caption = " Displays Invertieren", .tabOrder = 2, .event = "CheckBox2Click"},

    // The extras.
    {.name = "Label14", .kind = Kind::Label, .parent = "GroupBox4", .left = 120, .top = 24, .width = 30, .height = 13, .caption = "Farbe:"},
    {.name = "Label15", .kind = Kind::Label, .parent = "GroupBox4", .left = 120, .top = 72, .width = 30, .height = 13, .caption = "Farbe:"},
    {.name = "Label30", .kind = Kind::Label, .parent = "GroupBox4", .left = 32, .top = 40, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label30Click"},
    {.name = "Label31", .kind = Kind::Label, .parent = "GroupBox4", .left = 32, .top = 88, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label31Click"},
    {.name = "Label32", .kind = Kind::Label, .parent = "GroupBox4", .left = 386, .top = 26, .width = 61, .height = 13, .caption = "Was ist das?", .infoLink = true, .event = "Label32Click"},
    {.name = "Label33", .kind = Kind::Label, .parent = "GroupBox4", .left = 335, .top = 84, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label33Click"},
    {.name = "CheckBox3", .kind = Kind::CheckBox, .parent = "GroupBox4", .left = 8, .top = 24, .width = 81, .height = 17, .caption = "Golf 4 Zeiger", .tabOrder = 0, .event = "CheckBox3Click"},
    {.name = "ComboBox9", .kind = Kind::ComboBox, .parent = "GroupBox4", .left = 120, .top = 40, .width = 65, .height = 21, .items = kPointerColours, .itemIndex = 0, .enabled = false, .tabOrder = 1, .namedBy = "Label14", .belongsTo = "CheckBox3"},
    {.name = "CheckBox4", .kind = Kind::CheckBox, .parent = "GroupBox4", .left = 8, .top = 72, .width = 105, .height = 17, .caption = "Zeigerspitzen LED", .tabOrder = 2, .event = "CheckBox4Click"},
    {.name = "ComboBox10", .kind = Kind::ComboBox, .parent = "GroupBox4", .left = 120, .top = 88, .width = 65, .height = 21, .items = kPointerColours, .itemIndex = 0, .enabled = false, .tabOrder = 3, .namedBy = "Label15", .belongsTo = "CheckBox4"},
    {.name = "CheckBox6", .kind = Kind::CheckBox, .parent = "GroupBox4", .left = 208, .top = 24, .width = 177, .height = 17, .caption = "Tacho Andersrum laufen lassen", .tabOrder = 4, .event = "CheckBox6Click"},
    {.name = "CheckBox7", .kind = Kind::CheckBox, .parent = "GroupBox4", .left = 208, .top = 48, .width = 129, .height = 17, .caption = "Tacho Ausdimmen", .enabled = false, .tabOrder = 5},
    {.name = "CheckBox8", .kind = Kind::CheckBox, .parent = "GroupBox4", .left = 208, .top = 72, .width = 97, .height = 17, .caption = "Rote Zeiger", .tabOrder = 6},
    {.name = "CheckBox9", .kind = Kind::CheckBox, .parent = "GroupBox4", .left = 224, .top = 88, .width = 113, .height = 17, .caption = "+ UV Beleuchtung", .tabOrder = 7, .belongsTo = "CheckBox8"},

    // Cost and order.
    {.name = "Label18", .kind = Kind::Label, .parent = "GroupBox6", .left = 8, .top = 24, .width = 86, .height = 13, .caption = "Umbaukosten: ", .bold = true},
    {.name = "Label19", .kind = Kind::Label, .parent = "GroupBox6", .left = 104, .top = 24, .width = 19, .height = 13, .caption = "0 €", .bold = true, .growsWithText = true, .namedBy = "Label18"},
    {.name = "Label21", .kind = Kind::Label, .parent = "GroupBox6", .left = 288, .top = 8, .width = 159, .height = 13, .caption = "Den kopierten Bestellcode bitte in"},
    {.name = "Label22", .kind = Kind::Label, .parent = "GroupBox6", .left = 288, .top = 24, .width = 132, .height = 13, .caption = "eine E-Mail einfügen und an"},
    {.name = "Label23", .kind = Kind::Label, .parent = "GroupBox6", .left = 288, .top = 40, .width = 159, .height = 13, .caption = TACHO_ORDER_MAILBOX " schicken.", .linkPart = TACHO_ORDER_MAILBOX, .event = "Label23Click"},
    {.name = "Button1", .kind = Kind::Button, .parent = "GroupBox6", .left = 160, .top = 19, .width = 121, .height = 25, .caption = "Bestellcode Kopieren", .tabOrder = 0, .event = "Button1Click"},

    // The dials.
    {.name = "Label16", .kind = Kind::Label, .parent = "GroupBox7", .left = 9, .top = 40, .width = 56, .height = 13, .caption = "Hauptfarbe:"},
    {.name = "Label17", .kind = Kind::Label, .parent = "GroupBox7", .left = 168, .top = 40, .width = 41, .height = 13, .caption = "Stellung:"},
    {.name = "Label24", .kind = Kind::Label, .parent = "GroupBox7", .left = 263, .top = 21, .width = 64, .height = 13, .caption = " Was ist das?", .infoLink = true, .event = "Label24Click"},
    {.name = "CheckBox5", .kind = Kind::CheckBox, .parent = "GroupBox7", .left = 10, .top = 19, .width = 145, .height = 17, .caption = "Tavix Tachoscheiben", .checked = true, .tabOrder = 0},
    {.name = "ComboBox11", .kind = Kind::ComboBox, .parent = "GroupBox7", .left = 8, .top = 56, .width = 145, .height = 21, .items = {"Schwarz", "Weiß"}, .tabOrder = 1, .namedBy = "Label16"},
    {.name = "ComboBox12", .kind = Kind::ComboBox, .parent = "GroupBox7", .left = 168, .top = 56, .width = 145, .height = 21, .items = {"Normal", "12Uhr / 12Uhr", "3Uhr / 9Uhr", "9Uhr / 3Uhr", "9Uhr / 9Uhr", "3Uhr / 3Uhr"}, .itemIndex = 0, .tabOrder = 2, .namedBy = "Label17"},
    {.name = "CheckBox10", .kind = Kind::CheckBox, .parent = "GroupBox7", .left = 160, .top = 19, .width = 105, .height = 17, .caption = "Durchleuchtfähig", .tabOrder = 3},

    // The address.
    {.name = "Label25", .kind = Kind::Label, .parent = "GroupBox8", .left = 8, .top = 16, .width = 45, .height = 13, .caption = "Vorname:"},
    {.name = "Label26", .kind = Kind::Label, .parent = "GroupBox8", .left = 88, .top = 16, .width = 55, .height = 13, .caption = "Nachname:"},
    {.name = "Label27", .kind = Kind::Label, .parent = "GroupBox8", .left = 168, .top = 16, .width = 108, .height = 13, .caption = "Straße + Hausnummer:"},
    {.name = "Label28", .kind = Kind::Label, .parent = "GroupBox8", .left = 288, .top = 16, .width = 23, .height = 13, .caption = "PLZ:"},
    {.name = "Label29", .kind = Kind::Label, .parent = "GroupBox8", .left = 336, .top = 16, .width = 17, .height = 13, .caption = "Ort:"},
    {.name = "Edit1", .kind = Kind::Edit, .parent = "GroupBox8", .left = 8, .top = 32, .width = 73, .height = 21, .rejectsCommas = true, .tabOrder = 0, .namedBy = "Label25"},
    {.name = "Edit2", .kind = Kind::Edit, .parent = "GroupBox8", .left = 88, .top = 32, .width = 73, .height = 21, .rejectsCommas = true, .tabOrder = 1, .namedBy = "Label26"},
    {.name = "Edit3", .kind = Kind::Edit, .parent = "GroupBox8", .left = 168, .top = 32, .width = 113, .height = 21, .rejectsCommas = true, .tabOrder = 2, .namedBy = "Label27"},
    {.name = "Edit4", .kind = Kind::Edit, .parent = "GroupBox8", .left = 288, .top = 32, .width = 41, .height = 21, .maxLength = 5, .rejectsCommas = true, .tabOrder = 3, .namedBy = "Label28"},
    {.name = "Edit5", .kind = Kind::Edit, .parent = "GroupBox8", .left = 336, .top = 32, .width = 121, .height = 21, .rejectsCommas = true, .tabOrder = 4, .namedBy = "Label29"},

    // The data page: lists that handlers copy into combo boxes, and the order-code buffer.
    {.name = "Memo1", .kind = Kind::Memo, .parent = "TabSheet4", .left = 8, .top = 8, .width = 65, .height = 57, .items = {"200 km/h", "220 km/h", "240 km/h"}},
    {.name = "Memo2", .kind = Kind::Memo, .parent = "TabSheet4", .left = 8, .top = 72, .width = 65, .height = 57, .items = {"200 km/h", "220 km/h", "260 km/h"}},
    {.name = "Memo4", .kind = Kind::Memo, .parent = "TabSheet4", .left = 8, .top = 232, .width = 57, .height = 89, .items = {"Weiß", "Blau", "Rot", "Grün", "Gelb"}},
    {.name = "Memo5", .kind = Kind::Memo, .parent = "TabSheet4", .left = 72, .top = 232, .width = 65, .height = 89, .items = {"Schwarz"}},
    {.name = "Memo6", .kind = Kind::Memo, .parent = "TabSheet4", .left = 8, .top = 336, .width = 57, .height = 89, .items = {"Schwarz"}},
    {.name = "Memo7", .kind = Kind::Memo, .parent = "TabSheet4", .left = 72, .top = 336, .width = 65, .height = 89, .items = {"Rot", "Grün", "Blau", "Gelb", "Weiß"}},
    {.name = "Memo8", .kind = Kind::Memo, .parent = "TabSheet4", .left = 184, .top = 16, .width = 185, .height = 161, .items = kBlankLines},
    {.name = "Memo9", .kind = Kind::Memo, .parent = "TabSheet4", .left = 184, .top = 200, .width = 185, .height = 89, .items = kBlankLines},
};
// clang-format on

const WindowDescription kWindow = {
    .name = "Form1",
    .caption = "Tachoumbau von Tavix",
    .left = 193,
    .top = 105,
    .width = 481,
    .height = 732,
    .fontFamily = "MS Sans Serif",
    .fontPixelHeight = 11,
    .designDpi = 96,
    .activePage = "TabSheet4",
    .activationEvent = "FormActivate",
};

} // namespace

// The window itself is not an entry of kControls, although its name is the parent of Timer1 and
// PageControl1. A builder therefore reads it here first and then attaches the top-level controls
// to it by that parent name.
const WindowDescription& window()
{
    // Returns a reference to the one file-level constant, so it stays valid for the whole run and
    // every caller sees the same object.
    return kWindow;
}

// The vector keeps its table order, and that order is a rule callers depend on. For example,
// TabSheet1 comes before GroupBox1 through GroupBox8, GroupBox2 before GroupBox3 and GroupBox5,
// and GroupBox3 before ComboBox6. Each widget can then be created once its parent exists.
// GroupBox7 and the two order-kind radio buttons come after GroupBox2 among TabSheet1's children,
// so they stack above it. The TForm1 constructor walks this same order to bind each named event.
// Tab orders count only among siblings: TabSheet1's children run 0 to 7, while GroupBox1's run 0
// to 5.
const std::vector<ControlDescription>& controls()
{
    // A reference to the const table; it is never copied or rebuilt, so pointers taken from it
    // stay valid.
    return kControls;
}

// Looks a control up by its exact name and returns a pointer into kControls, or null when no entry
// has that name. The window's own name "Form1" is not in the table, so it gives null too. The
// pointer stays valid for the whole run because the table is const and never resized. Some callers
// dereference the result straight away, such as redZoneStarts with ComboBox3, so renaming an entry
// breaks them at run time rather than at compile time.
const ControlDescription* findControl(std::string_view name)
{
    // A linear scan of roughly ninety entries. If two entries ever shared a name, only the first
    // would be found.
    const auto it = std::find_if(kControls.begin(), kControls.end(),
                                 [name](const ControlDescription& c) { return c.name == name; });
    // Dereferencing the iterator and taking its address gives a pointer to the element inside the
    // static vector, not to a copy.
    return it == kControls.end() ? nullptr : &*it;
}

} // namespace form
