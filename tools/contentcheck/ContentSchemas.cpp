/*
 * Builds the table of content-file formats once and answers lookups in it by file name or by
 * module type. makeSchemas assembles nested rules from small helpers, and all() keeps the finished
 * list in a static variable that forFile and forModule both scan. Their results point into that
 * list, so it must not be changed after it is built. The table name in each schema has to equal
 * the start of the real file name, because forFile compares the two as text.
 */
#include "tools/contentcheck/ContentSchemas.h"

#include <regex>

namespace Qv {

namespace {

using Rule = ValueRule;
using Root = ContentSchema::Root;

FieldRule field(std::string key, ValueRule rule) { return {std::move(key), std::move(rule), false}; }
// Accepts an integer as field() with Rule::integer() would, but sets the last member of FieldRule,
// which is what sets event numbers apart from plain integers.
FieldRule eventField(std::string key) { return {std::move(key), Rule::integer(), true}; }

// Shared by both sides of a confirmation, so a change here affects "affirmative" and "negative"
// alike.
Rule answer() {
    return Rule::dictionary({field("label", Rule::string()), eventField("eventId"), field("size", Rule::integer())});
}

// Each tappable rectangle carries its own event, while cancelEventId belongs to the entry as a
// whole.
Rule accessibleImage() {
    return Rule::dictionary(
        {field("accessibleId", Rule::integer()), field("imageId", Rule::integer()), eventField("cancelEventId"),
         field("reactRects", Rule::listOf(Rule::dictionary({field("rect", Rule::rect()), eventField("eventId")})))});
}

std::vector<ContentSchema> makeSchemas() {
    std::vector<ContentSchema> schemas;
    const auto add = [&schemas](std::string table, bool grouped, Root root, Rule entry, std::string idKey,
                                int moduleType) {
        // The values are matched to ContentSchema's members by position, so reordering the members
        // of that struct means reordering this list too.
        schemas.push_back({std::move(table), grouped, root, std::move(entry), std::move(idKey), moduleType});
    };
    // A grid is a list of rows, each a list of integers; terrain and image both take a copy of
    // this rule.
    const Rule rows = Rule::listOf(Rule::listOf(Rule::integer()));
    add("floor", true, Root::whole, Rule::dictionary({field("terrain", rows), field("image", rows)}), "", 0);
    // The key strings are part of the file format, "passibility" included, so they have to be
    // spelled as the files spell them.
    add("object", true, Root::entries,
        Rule::dictionary({field("objectId", Rule::integer()), field("imageId", Rule::integer()),
                          field("initialize", Rule::integer()), eventField("eventId"), field("type", Rule::integer()),
                          field("defaultFrame", Rule::integer()), field("passibility", Rule::integer()),
                          field("addressX", Rule::integer()), field("addressY", Rule::integer())}),
        "objectId", 0);
    // The message number is the dictionary key of the entry, so no idKey is named.
    add("message", true, Root::messages, Rule::listOf(Rule::string()), "", 2);
    add("message_prologue", false, Root::messages, Rule::listOf(Rule::string()), "", 0);
    add("confirm", true, Root::entries,
        Rule::dictionary(
            {field("confirmId", Rule::integer()), field("affirmative", answer()), field("negative", answer())}),
        "confirmId", 6);
    // defaultFrame is text here, although the object table declares a key of the same name as an
    // integer.
    add("animation_image", true, Root::entries,
        Rule::dictionary({field("animationId", Rule::integer()), field("imageId", Rule::integer()),
                          eventField("eventId"), eventField("cancelEventId"), field("defaultFrame", Rule::string()),
                          field("loops", Rule::integer()), field("delayPerUnit", Rule::number()),
                          field("restoreOriginalFrame", Rule::flag()), field("frames", Rule::listOf(Rule::string()))}),
        "animationId", 4);
    add("accessible_image", true, Root::entries, accessibleImage(), "accessibleId", 5);
    // Entries look the same as in accessible_image, but the file name has no number and no module
    // type leads here.
    add("accessible_image_item", false, Root::entries, accessibleImage(), "accessibleId", 0);
    // The name "patterns" has two meanings: on the entry it lists the solutions, and on a panel it
    // is the number of states that panel has. PuzzleCheck looks these keys up by the same strings,
    // so a rename has to be made in both places.
    add("gimic_interactive_buttons", true, Root::entries,
        Rule::dictionary(
            {field("gimicId", Rule::integer()), field("imageId", Rule::integer()), eventField("cancelEventId"),
             field("SE", Rule::string()),
             field("patterns", Rule::listOf(Rule::dictionary(
                                   {eventField("eventId"), field("pattern", Rule::listOf(Rule::integer()))}))),
             field("buttons",
                   Rule::listOf(Rule::dictionary({field("point", Rule::point()), field("buttonId", Rule::integer()),
                                                  field("panelChangeDistance", Rule::listOf(Rule::integer()))}))),
             field("panels", Rule::listOf(Rule::dictionary(
                                 {field("point", Rule::point()), field("panelId", Rule::integer()),
                                  field("patterns", Rule::integer()), field("defaultPattern", Rule::integer())})))}),
        "gimicId", 7);
    // PuzzleCheck compares each buttonIdOrder with the buttonId values in reactButtons, so the two
    // lists have to agree within an entry.
    add("gimic_button_order", true, Root::entries,
        Rule::dictionary({field("gimicId", Rule::integer()), field("imageId", Rule::integer()),
                          eventField("cancelEventId"), field("oneWay", Rule::flag()), field("SE", Rule::string()),
                          field("buttonIdOrders",
                                Rule::listOf(Rule::dictionary(
                                    {eventField("eventId"), field("buttonIdOrder", Rule::listOf(Rule::integer()))}))),
                          field("reactButtons", Rule::listOf(Rule::dictionary({field("point", Rule::point()),
                                                                               field("buttonId", Rule::integer())})))}),
        "gimicId", 8);
    // Position i of a code belongs to wheel i of reactCodes, whose "patterns" is the number of
    // symbols on it.
    add("gimic_code_break", true, Root::entries,
        Rule::dictionary({field("gimicId", Rule::integer()), field("imageId", Rule::integer()),
                          eventField("cancelEventId"), field("SE", Rule::string()),
                          field("codes", Rule::listOf(Rule::dictionary(
                                             {eventField("eventId"), field("code", Rule::listOf(Rule::integer()))}))),
                          field("reactCodes",
                                Rule::listOf(Rule::dictionary(
                                    {field("point", Rule::point()), field("buttonId", Rule::integer()),
                                     field("patterns", Rule::integer()), field("defaultPattern", Rule::integer())})))}),
        "gimicId", 9);
    // PuzzleCheck uses only the number of areas, which should equal the number of pieces.
    add("gimic_pazzle_tile", true, Root::entries,
        Rule::dictionary(
            {field("gimicId", Rule::integer()), field("imageId", Rule::integer()), field("SE", Rule::string()),
             eventField("cancelEventId"),
             field("patterns", Rule::listOf(Rule::dictionary(
                                   {eventField("eventId"), field("pattern", Rule::listOf(Rule::integer()))}))),
             field("areas", Rule::listOf(Rule::rect())), field("pieces", Rule::listOf(Rule::integer()))}),
        "gimicId", 10);
    // The price is declared as text, unlike the integer size beside it.
    add("shop", true, Root::entries,
        Rule::dictionary({field("shopId", Rule::integer()), eventField("cancelEventId"),
                          field("options", Rule::listOf(Rule::dictionary(
                                               {field("optionId", Rule::integer()), field("label", Rule::string()),
                                                field("price", Rule::string()), eventField("eventId"),
                                                field("size", Rule::integer())})))}),
        "shopId", 12);
    // What the main route leaves on arriving at a floor, which `--stage N` starts with; the
    // flag words are keyed by block id.
    add("arrival", true, Root::whole,
        Rule::dictionary({field("gold", Rule::integer()), field("items", Rule::listOf(Rule::integer())),
                          field("systemFlag", Rule::integer()), field("flags", Rule::mapOf(Rule::integer()))}),
        "", 0);
    // Three levels deep: the dictionary holds a list of tables, and each table holds a list of
    // fields described by name, type and option.
    add("scheme", false, Root::whole,
        Rule::dictionary(
            {field("scheme", Rule::listOf(Rule::dictionary(
                                 {field("table", Rule::string()),
                                  field("fields", Rule::listOf(Rule::dictionary(
                                                      {field("name", Rule::string()), field("type", Rule::string()),
                                                       field("option", Rule::string())})))})))}),
        "", 0);
    return schemas;
}

}  // namespace

const std::vector<ContentSchema>& ContentSchemas::all() {
    // Built on the first call and kept until the program ends, which is why callers may hold
    // pointers to its elements.
    static const std::vector<ContentSchema> schemas = makeSchemas();
    return schemas;
}

std::optional<ContentSchemas::Match> ContentSchemas::forFile(const std::string& fileName) {
    // The number must be one to six digits directly after the last underscore, which keeps
    // std::stoi within the range of int. For gimic_code_break_3.plist the groups are
    // "gimic_code_break" and "3"; a seven-digit number does not match.
    static const std::regex groupedName(R"((.+)_(\d{1,6})\.plist)");
    std::smatch match;
    const bool grouped = std::regex_match(fileName, match, groupedName);
    for (const ContentSchema& schema : all()) {
        // The whole table part is compared, so accessible_image_item_1.plist is not mistaken for a
        // group of accessible_image.
        if (schema.grouped && grouped && match[1].str() == schema.table)
            return Match{&schema, std::stoi(match[2].str())};
        // An ungrouped kind needs the exact name: scheme.plist matches, scheme_1.plist does not.
        if (!schema.grouped && fileName == schema.table + ".plist") return Match{&schema, 0};
    }
    return std::nullopt;
}

const ContentSchema* ContentSchemas::forModule(int moduleType) {
    // Each nonzero module type is given to one kind, so the order of the table does not matter for
    // them: 6 finds confirm, and 3 finds nothing.
    for (const ContentSchema& schema : all())
        if (schema.grouped && schema.moduleType == moduleType) return &schema;
    return nullptr;
}

}  // namespace Qv
