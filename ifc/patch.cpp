/*
 * Writes concrete cover values into a STEP model as edits to its bytes. PatchCovers reads the
 * concrete elements, matches each update to one by GlobalId and lets a Patcher change that
 * element's Pset_ConcreteElementGeneral; Header then rewrites FILE_NAME, and Result splices every
 * edited statement and the block of new entities into a copy of the original bytes. Patcher keeps
 * edited parameter texts by entity number, and ParametersNow reads through them, so each update
 * sees the changes made by earlier ones. New entities take numbers above the file's highest.
 * WritePatchedModel refuses to write over the input or to write an .ifczip file.
 */
#include "ifc/patch.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <deque>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "ifc/concrete_elements.h"
#include "ifc/global_id.h"
#include "ifc/ifc_error.h"
#include "ifc/model.h"
#include "ifc/step_string.h"
#include "text/file_io.h"

namespace ifc {
namespace {

constexpr std::string_view kConcretePset = "Pset_ConcreteElementGeneral";

// Texts are appended rather than written "…" + temporary: GCC 12 warns falsely on that form.
std::string RefText(std::uint64_t id) {
    std::string ref = "#";
    ref += std::to_string(id);
    return ref;
}

// A new entity's GlobalId as its first argument, quoted, with the comma after it.
std::string QuotedId(std::string id) {
    std::string quoted = "'";
    quoted += id;
    quoted += "',";
    return quoted;
}

// Gives "(#3,#7)" for {3, 7} and "()" for an empty list; a length above 1 means an item already
// follows the "(".
std::string RefList(const std::vector<std::uint64_t>& ids) {
    std::string list = "(";
    for (const std::uint64_t id : ids) {
        if (list.size() > 1) {
            list += ',';
        }
        list += RefText(id);
    }
    return list + ")";
}

// The patch being made: entities rewritten (their parameters as texts) and lines appended.
class Patcher {
public:
    // Relations are indexed with forWriting, so psetsOfProperty is there for UpdateInPlace. The
    // same seed gives the same new GlobalIds, and new entity numbers start just above the file's
    // highest.
    Patcher(const StepFile& file, const PatchOptions& options)
        : file_(file),
          relations_(IndexRelations(file, true)),
          random_(options.seed),
          next_(file.HighestId() + 1) {}

    // Lengths are converted from mm to model units: 30 mm with 1000 mm per unit becomes
    // StepReal(0.03), written as "IFCPOSITIVELENGTHMEASURE(0.03)". For IFC2X3 only the two bar
    // covers are written; ConcreteCover and ExposureClass only for the later schemas.
    void Update(const ConcreteElement& element, const CoverUpdate& update, Schema schema,
                double mmPerUnit) {
        std::vector<std::pair<std::string, std::string>> values;
        auto length = [&](const char* name, const std::optional<double>& mm) {
            if (mm) {
                values.emplace_back(name,
                                    "IFCPOSITIVELENGTHMEASURE(" + StepReal(*mm / mmPerUnit) + ")");
            }
        };
        length("ConcreteCoverAtMainBars", update.coverAtMainBarsMm);
        length("ConcreteCoverAtLinks", update.coverAtLinksMm);
        if (schema != Schema::Ifc2x3) {
            length("ConcreteCover", update.coverMm);
            if (!update.exposureClass.empty()) {
                values.emplace_back("ExposureClass",
                                    "IFCLABEL(" + EncodeStepString(update.exposureClass) + ")");
            }
        }
        // With nothing to write, the element is left as it is and no property set is made for it.
        if (values.empty()) {
            return;
        }
        const std::uint64_t pset = OwnPset(element.id);
        // A set that serves more than one object, as edited so far, is not changed in place;
        // NewPset gives this element its own copy, so the other objects keep the old values.
        if (pset != 0 && Users(pset) == 1) {
            UpdateInPlace(pset, values);
        } else {
            NewPset(element.id, pset, values);
        }
    }

    // Replaces the time stamp (parameter 1) and the originating system (parameter 5) of FILE_NAME.
    // A FILE_NAME with fewer than six parameters is left as it is.
    void Header(const PatchOptions& options) {
        for (const Entity& e : file_.HeaderEntities()) {
            if (file_.Type(e) != "FILE_NAME") {
                continue;
            }
            std::vector<std::string> params = RawParameters(e);
            if (params.size() >= 6) {
                params[1] = EncodeStepString(options.timeStamp);
                params[5] = EncodeStepString(options.originatingSystem);
                headerEdits_.emplace_back(&e, std::move(params));
            }
        }
    }

    // Each edit replaces one statement's byte range. Ranges are applied in order of start, and the
    // bytes between them are copied unchanged.
    PatchResult Result() const {
        // Every edit as (start, length, new text), in file order.
        std::vector<std::tuple<std::size_t, std::size_t, std::string>> edits;
        for (const auto& [entity, params] : headerEdits_) {
            edits.emplace_back(entity->start, entity->length, Render(*entity, params));
        }
        for (const auto& [id, params] : edited_) {
            const Entity& e = *file_.Find(id);
            edits.emplace_back(e.start, e.length,
                               renamed_.contains(id) ? RefText(id) + "=IFCPROPERTYSINGLEVALUE" +
                                                           ParamList(params) + ";"
                                                     : Render(e, params));
        }
        std::sort(edits.begin(), edits.end());
        const std::string& in = file_.Bytes();
        PatchResult result;
        result.bytes.reserve(in.size() + appended_.size() + 4096);
        std::size_t at = 0;
        bool appendedDone = false;
        // Inserts the appended entities once, at the file's AppendAt offset, just before the first
        // edit starting at or after it, or before the tail when no such edit comes.
        auto append = [&](std::size_t upTo) {
            if (!appendedDone && file_.AppendAt() <= upTo && file_.AppendAt() >= at) {
                result.bytes.append(in, at, file_.AppendAt() - at);
                result.bytes += appended_;
                at = file_.AppendAt();
                appendedDone = true;
            }
        };
        for (const auto& [start, length, text] : edits) {
            append(start);
            result.bytes.append(in, at, start - at);
            result.bytes += text;
            at = start + length;
        }
        append(in.size());
        result.bytes.append(in, at, in.size() - at);
        // Counts statements rewritten in the data section; header edits are not included.
        result.changedEntities = edited_.size();
        result.addedEntities = added_;
        return result;
    }

private:
    // The element's own Pset_ConcreteElementGeneral (the last relation naming one wins), or 0.
    std::uint64_t OwnPset(std::uint64_t element) const {
        std::uint64_t found = 0;
        const auto rels = relations_.propertyRels.find(element);
        if (rels == relations_.propertyRels.end()) {
            return 0;
        }
        for (const std::uint64_t rel : rels->second) {
            // One list: RelatedObjects gives a new vector on each call.
            const std::vector<std::uint64_t> objects = RelatedObjects(rel);
            if (!objects.empty() &&
                std::find(objects.begin(), objects.end(), element) == objects.end()) {
                continue;
            }
            const std::uint64_t pset = RelatingPset(rel);
            const Entity* e = file_.Find(pset);
            if (e != nullptr && SameType(file_.Type(*e), "IFCPROPERTYSET") &&
                PsetName(file_, *e) == kConcretePset) {
                found = pset;
            }
        }
        return found;
    }

    // How many objects the relations give the property set to, as edited so far.
    std::size_t Users(std::uint64_t pset) {
        std::size_t users = 0;
        const auto rels = relations_.relsOfPset.find(pset);
        if (rels != relations_.relsOfPset.end()) {
            for (const std::uint64_t rel : rels->second) {
                if (RelatingPset(rel) == pset) {
                    users += RelatedObjects(rel).size();
                }
            }
        }
        return users;
    }

    std::vector<std::uint64_t> RelatedObjects(std::uint64_t rel) const { return RefsOf(rel, 4); }

    std::uint64_t RelatingPset(std::uint64_t rel) const {
        const std::vector<Value> p = ParametersNow(rel);
        const Value* v = At(p, 5);
        return v != nullptr ? AsRef(*v).value_or(0) : 0;
    }

    // An entity's parameter `index` as a list of references, as edited so far.
    std::vector<std::uint64_t> RefsOf(std::uint64_t id, std::size_t index) const {
        const std::vector<Value> p = ParametersNow(id);
        const Value* v = At(p, index);
        return v != nullptr ? AsRefs(*v) : std::vector<std::uint64_t>{};
    }

    // The parameters of an entity as edited so far (parsed again from the edited texts).
    std::vector<Value> ParametersNow(std::uint64_t id) const {
        const auto it = edited_.find(id);
        if (it == edited_.end()) {
            return file_.Parameters(*file_.Find(id));
        }
        std::string list = "(";
        for (const std::string& param : it->second) {
            list += (list.size() > 1 ? "," : "") + param;
        }
        texts_.push_back(list + ")");
        return ParseParameters(texts_.back());
    }

    // The first edit of an entity copies its raw parameter texts; later edits change that same
    // vector.
    std::vector<std::string>& Edit(std::uint64_t id) {
        auto it = edited_.find(id);
        if (it == edited_.end()) {
            it = edited_.emplace(id, RawParameters(*file_.Find(id))).first;
        }
        return it->second;
    }

    std::vector<std::string> RawParameters(const Entity& e) const {
        std::vector<std::string> raw;
        for (const Value& v : file_.Parameters(e)) {
            raw.emplace_back(v.raw);
        }
        return raw;
    }

    // The statement with new parameters: its bytes up to the type name kept.
    std::string Render(const Entity& e, const std::vector<std::string>& params) const {
        return std::string(file_.Text(e).substr(0, e.typeOffset + e.typeLength)) +
               ParamList(params) + ";";
    }

    static std::string ParamList(const std::vector<std::string>& params) {
        std::string text = "(";
        for (std::size_t i = 0; i < params.size(); ++i) {
            text += (i > 0 ? "," : "") + params[i];
        }
        return text + ")";
    }

    // A complex instance or a missing entity gives "", so it never matches a property name.
    std::string PropertyName(std::uint64_t property) const {
        const Entity* e = file_.Find(property);
        if (e == nullptr || e->typeLength == 0) {
            return {};
        }
        const std::vector<Value> p = file_.Parameters(*e);
        return At(p, 0) != nullptr ? AsText(p[0]).value_or("") : "";
    }

    // The last property of that name in the list (the one a reader keeps), or list.end().
    std::vector<std::uint64_t>::iterator LastNamed(std::vector<std::uint64_t>& list,
                                                   const std::string& name) const {
        const auto found = std::find_if(list.rbegin(), list.rend(),
                                        [&](std::uint64_t p) { return PropertyName(p) == name; });
        return found == list.rend() ? list.end() : std::prev(found.base());
    }

    // Each new statement ends with the file's own newline.
    std::uint64_t Append(const std::string& type, const std::string& params) {
        const std::uint64_t id = next_++;
        appended_ += RefText(id) + "=" + type + "(" + params + ");";
        appended_ += file_.Newline();
        ++added_;
        return id;
    }

    // Name, no Description, the value, and Unit $, so the value is read in the model's unit.
    std::uint64_t NewProperty(const std::string& name, const std::string& value) {
        return Append("IFCPROPERTYSINGLEVALUE", EncodeStepString(name) + ",$," + value + ",$");
    }

    // For each value: a name not in the list gets a new property added to it; a property listed by
    // more than one set is replaced in this list by a new one, so the other sets keep the old
    // property; otherwise the property is rewritten in place. The set's list is rewritten only
    // when it changed.
    void UpdateInPlace(std::uint64_t pset,
                       const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<std::uint64_t> list = RefsOf(pset, 4);
        bool listChanged = false;
        for (const auto& [name, value] : values) {
            const auto found = LastNamed(list, name);
            if (found == list.end()) {
                list.push_back(NewProperty(name, value));
                listChanged = true;
            } else if (relations_.psetsOfProperty[*found].size() > 1) {
                *found = NewProperty(name, value);
                listChanged = true;
            } else {
                Rewrite(*found, name, value);
            }
        }
        if (listChanged) {
            Edit(pset).at(4) = RefList(list);
        }
    }

    // A property rewritten in place as a single value in the model's unit.
    void Rewrite(std::uint64_t property, const std::string& name, const std::string& value) {
        const Entity& e = *file_.Find(property);
        const std::vector<Value> p = file_.Parameters(e);
        std::string description = At(p, 1) != nullptr ? std::string(p[1].raw) : "$";
        std::vector<std::string> params{EncodeStepString(name), description, value, "$"};
        if (SameType(file_.Type(e), "IFCPROPERTYSINGLEVALUE")) {
            params[0] = std::string(p[0].raw);
        }
        // Another kind of property under that name (an enumerated one) is written as a single
        // value under its number: Render keeps the type name, so it is renamed here.
        edited_[property] = std::move(params);
        if (!SameType(file_.Type(e), "IFCPROPERTYSINGLEVALUE")) {
            renamed_.insert(property);
        }
    }

    // The shared set's property list is copied, and every property named in `values` is replaced
    // by a new one, so properties the sets share are never edited. The new set takes its owner
    // history from the element's parameter 1, or $.
    void NewPset(std::uint64_t element, std::uint64_t shared,
                 const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<std::uint64_t> list =
            shared != 0 ? RefsOf(shared, 4) : std::vector<std::uint64_t>{};
        for (const auto& [name, value] : values) {
            const auto found = LastNamed(list, name);
            if (found == list.end()) {
                list.push_back(NewProperty(name, value));
            } else {
                *found = NewProperty(name, value);
            }
        }
        const std::vector<Value> ep = file_.Parameters(*file_.Find(element));
        const std::string owner = At(ep, 1) != nullptr ? std::string(ep[1].raw) : "$";
        const std::uint64_t pset =
            Append("IFCPROPERTYSET", QuotedId(NewGlobalId(random_)) + owner + "," +
                                         EncodeStepString(std::string(kConcretePset)) + ",$," +
                                         RefList(list));
        bool needRel = true;
        if (shared != 0) {
            // Detaches the element from the shared set: a relation naming only this element is
            // pointed at the new set, and then no new relation is needed; a relation with other
            // objects just loses the element from its list.
            for (const std::uint64_t rel : relations_.relsOfPset[shared]) {
                std::vector<std::uint64_t> related = RelatedObjects(rel);
                const auto it = std::find(related.begin(), related.end(), element);
                if (it == related.end() || RelatingPset(rel) != shared) {
                    continue;
                }
                if (related.size() == 1) {
                    Edit(rel).at(5) = RefText(pset);
                    needRel = false;
                } else {
                    related.erase(it);
                    Edit(rel).at(4) = RefList(related);
                }
            }
        }
        // A new IfcRelDefinesByProperties holds a new GlobalId, the owner, no Name or Description,
        // the element alone, and the new set.
        if (needRel) {
            Append("IFCRELDEFINESBYPROPERTIES", QuotedId(NewGlobalId(random_)) + owner +
                                                    ",$,$," + RefList({element}) + "," +
                                                    RefText(pset));
        }
    }

    const StepFile& file_;
    Relations relations_;
    std::mt19937_64 random_;
    std::uint64_t next_;
    // Ordered by entity number; holds every data-section statement whose parameters were
    // rewritten.
    std::map<std::uint64_t, std::vector<std::string>> edited_;
    std::set<std::uint64_t> renamed_;  // rewritten as IFCPROPERTYSINGLEVALUE
    std::vector<std::pair<const Entity*, std::vector<std::string>>> headerEdits_;
    std::string appended_;
    std::size_t added_ = 0;
    mutable std::deque<std::string> texts_;  // edited parameters parsed again; Values view them
};

}  // namespace

// Local time as "YYYY-MM-DDThh:mm:ss", with no time zone; localtime_r is the POSIX call.
std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// to_chars gives the shortest text that reads back the same value. STEP reals need a point and an
// upper-case E, so "3" becomes "3.", "1e-05" becomes "1.E-05", and "0.03" is kept.
std::string StepReal(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    const std::size_t exponent = text.find('e');
    std::string mantissa = text.substr(0, exponent);
    if (mantissa.find('.') == std::string::npos) {
        mantissa += '.';
    }
    if (exponent == std::string::npos) {
        return mantissa;
    }
    return mantissa + "E" + text.substr(exponent + 1);
}

// Only elements ReadConcreteElements accepts can be updated, and any other GlobalId is reported in
// notFound. When GlobalIds repeat, emplace keeps the first element. The header is rewritten even
// when no update applies.
PatchResult PatchCovers(const StepFile& file, const std::vector<CoverUpdate>& updates,
                        const PatchOptions& options) {
    const ConcreteElements model = ReadConcreteElements(file);
    std::unordered_map<std::string, const ConcreteElement*> byGlobalId;
    for (const ConcreteElement& element : model.elements) {
        byGlobalId.emplace(element.globalId, &element);
    }
    Patcher patcher(file, options);
    std::vector<std::string> notFound;
    for (const CoverUpdate& update : updates) {
        const auto it = byGlobalId.find(update.globalId);
        if (it == byGlobalId.end()) {
            notFound.push_back(update.globalId);
            continue;
        }
        patcher.Update(*it->second, update, model.schema, model.millimetresPerUnit);
    }
    patcher.Header(options);
    PatchResult result = patcher.Result();
    result.notFound = std::move(notFound);
    return result;
}

// Paths count as the same when the filesystem finds them equivalent, or, when that fails (such as
// an output that does not exist yet), when their weakly canonical forms are equal. Errors are
// collected in error_code rather than thrown.
void WritePatchedModel(const std::filesystem::path& input, const std::filesystem::path& output,
                       const std::string& bytes) {
    std::error_code error;
    const bool same = std::filesystem::equivalent(input, output, error) ||
                      std::filesystem::weakly_canonical(input, error) ==
                          std::filesystem::weakly_canonical(output, error);
    if (same) {
        throw IfcError(
            "IFC model se ne upisuje preko ulaznog modela; zadajte drugo ime izlazne datoteke.", 0);
    }
    // The extension is lowercased in ASCII, so ".IFCZIP" is refused as well.
    std::string extension = output.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (extension == ".ifczip") {
        throw IfcError("Upisani IFC model piše se kao .ifc, ne kao .ifczip.", 0);
    }
    text::WriteFileSafely(output, bytes);
}

}  // namespace ifc
