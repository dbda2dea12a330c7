// Template compilation and instantiation from compiled specs.
#include "platform/content/object_template.h"

#include <algorithm>
#include <unordered_map>

#include "platform/content/resources.h"
#include "platform/core/json_document.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// Objects nest no deeper than this, counting the objects of nested templates; deeper ones are
// left out (a chain that deep is a damaged or generated file, and building it would overflow
// the stack).
constexpr int kMaxObjectDepth = 256;
// One load (a scene, or one instantiation of a template) makes at most this many objects; the
// rest are left out. The shipped scenes make a few hundred.
constexpr size_t kMaxObjectsPerLoad = 100000;

// Paths of deep objects run long: a log line shows where they start.
constexpr size_t kShownPathBytes = 160;

void Report(const std::string& file, const std::string& path, const std::string& what) {
    Log::Warning(file + ": " + ClipForLog(path, kShownPathBytes) + ": " + what);
}

bool ReadVec(const Json& j, Vector3& out, const std::string& file, const std::string& path) {
    LoadContext dry;
    dry.dryRun = true;
    std::string error;
    if (!FieldCodec<Vector3>::Read(j, out, dry, error)) {
        Report(file, path, error + "; ignored");
        return false;
    }
    return true;
}

void CompileObjects(const Json& list, const std::string& file, std::string& path, int depth,
                    std::vector<ObjectSpec>& out);

// The fields of one component description (every key but "type"). `path` is its whole JSON
// path, for messages; the spec keeps its step from the object.
ComponentSpec CompileFields(const Json& j, const ComponentType* type, const std::string& file, const std::string& path,
                            std::string step) {
    const std::string& typeName = type->name;
    ComponentSpec spec;
    spec.type = type;
    spec.jsonPath = std::move(step);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            spec.hasEnabled = it->is_boolean();
            if (it->is_boolean()) spec.enabled = it->get<bool>();
            else Report(file, path + ".enabled", "expected true or false; ignored");
            continue;
        }
        const FieldInfo* field = type->FindField(it.key());
        if (!field) {
            Report(file, path + "." + ClipForLog(it.key()), "unknown field of '" + typeName + "'; skipped");
            continue;
        }
        std::string error;
        if (!field->check(*it, error)) {
            Report(file, path + "." + it.key(), ClipForLog(error, 200) + "; skipped");
            continue;
        }
        spec.fields.emplace_back(field, *it);
    }
    return spec;
}

void CompileComponent(const Json& j, const std::string& file, const std::string& path, std::string step,
                      ObjectSpec& owner) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Report(file, path, "a component needs a \"type\" name; skipped");
        return;
    }
    std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Report(file, path, "unknown component type '" + ClipForLog(typeName) + "'; skipped");
        return;
    }
    owner.components.push_back(CompileFields(j, type, file, path, std::move(step)));
}

// "set": { "Type": { fields }, ... } at the object's `path`.
void CompileSets(const Json& j, const std::string& file, const std::string& path, ObjectSpec& owner) {
    if (!j.is_object()) {
        Report(file, path + ".set", "expected an object of component types; ignored");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string step = ".set." + ClipForLog(it.key());
        const std::string whole = path + step;
        const ComponentType* type = ComponentRegistry::Find(it.key());
        if (!type) Report(file, whole, "unknown component type '" + ClipForLog(it.key()) + "'; skipped");
        else if (!it->is_object()) Report(file, whole, "expected an object of fields; skipped");
        else owner.sets.push_back(CompileFields(*it, type, file, whole, std::move(step)));
    }
}

void CompileChanges(const Json& j, const std::string& file, std::string& path, int depth, ObjectSpec& owner);

// "template" last: a change has every key but that one (and has a "path").
const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                                   "scale", "components", "children", "set",    "changes",  "template"};

// `path` is the object's whole JSON path, a buffer that descriptions inside it extend and restore;
// `step` is the part of it that leads from the parent (the whole path for a root). `change`: a
// change description.
void CompileObject(const Json& j, const std::string& file, std::string& path, std::string step, int depth,
                   ObjectSpec& out, bool change = false) {
    out.jsonPath = std::move(step);
    const auto keysEnd = std::end(kObjectKeys) - (change ? 1 : 0);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!(change && it.key() == "path") && std::find(std::begin(kObjectKeys), keysEnd, it.key()) == keysEnd)
            Report(file, path + "." + ClipForLog(it.key()),
                   std::string("unknown key of an ") + (change ? "object change" : "object description") + "; ignored");
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) {
            out.name = it->get<std::string>();
            out.hasName = true;
        } else {
            Report(file, path + ".name", "expected a string; ignored");
        }
    }
    if (auto it = j.find("tag"); it != j.end()) {
        out.hasTag = it->is_string();
        if (it->is_string()) out.tag = it->get<std::string>();
        else Report(file, path + ".tag", "expected a string; ignored");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        out.hasLayer = it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 31;
        if (out.hasLayer) out.layer = it->get<int>();
        else Report(file, path + ".layer", "expected a layer from 0 to 31; ignored");
    }
    if (auto it = j.find("active"); it != j.end()) {
        out.hasActive = it->is_boolean();
        if (it->is_boolean()) out.active = it->get<bool>();
        else Report(file, path + ".active", "expected true or false; ignored");
    }
    if (auto it = j.find("position"); it != j.end())
        out.hasPosition = ReadVec(*it, out.position, file, path + ".position");
    if (auto it = j.find("rotation"); it != j.end()) {
        LoadContext dry;
        dry.dryRun = true;
        std::string error;
        if (FieldCodec<Quaternion>::Read(*it, out.rotation, dry, error)) out.hasRotation = true;
        else Report(file, path + ".rotation", error + "; ignored");
    }
    if (auto it = j.find("scale"); it != j.end()) out.hasScale = ReadVec(*it, out.scale, file, path + ".scale");
    if (auto it = j.find("template"); it != j.end() && !change) {
        if (it->is_string()) out.templatePath = it->get<std::string>();
        else Report(file, path + ".template", "expected a resource path; ignored");
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) Report(file, path + ".components", "expected a list; ignored");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                std::string step = ".components[" + std::to_string(i) + "]";
                const std::string whole = path + step;
                CompileComponent((*it)[i], file, whole, std::move(step), out);
            }
    }
    if (auto it = j.find("children"); it != j.end()) {
        const size_t mark = path.size();
        path += ".children";
        if (depth + 1 >= kMaxObjectDepth && it->is_array() && !it->empty()) {
            Report(file, path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels; left out");
        } else {
            CompileObjects(*it, file, path, depth + 1, out.children);
        }
        path.resize(mark);
    }
    if (auto it = j.find("set"); it != j.end()) CompileSets(*it, file, path, out);
    if (auto it = j.find("changes"); it != j.end()) CompileChanges(*it, file, path, depth, out);
}

void CompileChanges(const Json& j, const std::string& file, std::string& path, int depth, ObjectSpec& owner) {
    const size_t mark = path.size();
    path += ".changes";
    if (!j.is_array()) Report(file, path, "expected a list of changes; ignored");
    for (size_t i = 0; j.is_array() && i < j.size(); ++i) {
        const size_t at = path.size();
        std::string step = "[" + std::to_string(i) + "]";
        path += step;
        const Json& c = j[i];
        if (!c.is_object() || !c.contains("path") || !c["path"].is_string() || c["path"].get<std::string>().empty()) {
            Report(file, path, "a change needs the \"path\" of an object inside; skipped");
        } else {
            ObjectSpec change;
            change.changePath = c["path"].get<std::string>();
            CompileObject(c, file, path, ".changes" + step, depth, change, true);
            owner.changes.push_back(std::move(change));
        }
        path.resize(at);
    }
    path.resize(mark);
}

void CompileObjects(const Json& list, const std::string& file, std::string& path, int depth,
                    std::vector<ObjectSpec>& out) {
    if (!list.is_array()) {
        Report(file, path, "expected a list of objects; ignored");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const size_t mark = path.size();
        std::string step = "[" + std::to_string(i) + "]";
        path += step;
        if (!list[i].is_object()) {
            Report(file, path, "expected an object; skipped");
        } else {
            ObjectSpec spec;
            // A root's step is its whole path; a child's is "[i]" after its parent's ".children".
            CompileObject(list[i], file, path, depth == 0 ? path : std::move(step), depth, spec);
            out.push_back(std::move(spec));
        }
        path.resize(mark);
    }
}

struct Builder {
    World& world;
    LoadContext ctx;
    std::vector<std::string> chain;  // files of the templates being built, outermost first
    std::string jsonPath;            // of the description being built, in ctx.file
    int depth = 0;                   // of the object being built, counting nested templates
    size_t made = 0;                 // objects made by this load
    bool tooMany = false;            // the object count was reported

    // The object a nested template makes, or nullptr when it is missing or would recurse. The
    // objects it made are added to `inner` by their paths from its root.
    SceneObject* BuildNested(const ObjectSpec& spec, Transform* parent,
                             std::unordered_map<std::string, SceneObject*>& inner) {
        const std::string where = ctx.file + ": " + ClipForLog(jsonPath + ".template", kShownPathBytes) + ": ";
        auto tpl = Resources::Load<ObjectTemplate>(spec.templatePath);
        if (!tpl) {
            Log::Warning(where + "no template '" + ClipForLog(spec.templatePath) + "'; built without it");
            return nullptr;
        }
        if (std::find(chain.begin(), chain.end(), tpl->File()) != chain.end() || chain.size() > 16) {
            std::string cycle;
            for (const auto& f : chain) cycle += f + " -> ";
            Log::Error(where + "template '" + spec.templatePath + "' includes itself (" + cycle + tpl->File() +
                       "); left out");
            return nullptr;
        }
        // The nested template's own references and messages are within itself.
        LoadContext outer = std::move(ctx);
        std::string outerPath = std::move(jsonPath);
        ctx = LoadContext{};
        ctx.file = tpl->File();
        jsonPath.clear();
        chain.push_back(tpl->File());
        SceneObject* obj = Build(tpl->Root(), parent, "");
        chain.pop_back();
        ctx.RunFixups();
        inner = std::move(ctx.objectsByPath);
        ctx = std::move(outer);
        jsonPath = std::move(outerPath);
        return obj;
    }

    // False, with one warning, when the object would pass a limit: it and what it holds are left out.
    bool Admit() {
        if (depth >= kMaxObjectDepth) {
            Log::Warning(ctx.file + ": " + ClipForLog(jsonPath, kShownPathBytes) + ": objects nest deeper than " +
                         std::to_string(kMaxObjectDepth) + " levels, counting nested templates; left out");
            return false;
        }
        if (made < kMaxObjectsPerLoad) return true;
        if (!tooMany) {
            tooMany = true;
            Log::Warning(ctx.file + ": " + ClipForLog(jsonPath, kShownPathBytes) + ": one load makes at most " +
                         std::to_string(kMaxObjectsPerLoad) + " objects; the rest are left out");
        }
        return false;
    }

    SceneObject* Build(const ObjectSpec& spec, Transform* parent, const std::string& pathPrefix) {
        const size_t mark = jsonPath.size();
        jsonPath += spec.jsonPath;
        SceneObject* obj = Admit() ? Make(spec, parent, pathPrefix) : nullptr;
        jsonPath.resize(mark);
        return obj;
    }

    SceneObject* Make(const ObjectSpec& spec, Transform* parent, const std::string& pathPrefix) {
        // A nested template's root is this same object, at this same depth.
        std::unordered_map<std::string, SceneObject*> inner;
        SceneObject* obj = spec.templatePath.empty() ? nullptr : BuildNested(spec, parent, inner);
        const bool fromTemplate = obj != nullptr;
        if (!obj) {
            // A template cut short by a limit is not replaced by a plain object.
            if (tooMany) return nullptr;
            obj = world.CreateObject(spec.name, parent);
            ++made;
        }
        const std::string innerRoot = obj->Name();
        if (!fromTemplate || spec.hasName) obj->SetName(spec.name);
        if (!fromTemplate || spec.tag != "Untagged") obj->SetTag(spec.tag);
        if (!fromTemplate || spec.layer != 0) obj->SetLayer(spec.layer);
        std::string path = pathPrefix.empty() ? obj->Name() : pathPrefix + "/" + obj->Name();
        ctx.objectsByPath.emplace(path, obj);
        // What the template made is reachable from this file under this object's path.
        for (const auto& [innerPath, o] : inner)
            if (innerPath.size() > innerRoot.size() && innerPath.compare(0, innerRoot.size(), innerRoot) == 0 &&
                innerPath[innerRoot.size()] == '/')
                ctx.objectsByPath.emplace(path + innerPath.substr(innerRoot.size()), o);
        Fill(spec, obj, path);
        if (!spec.active) obj->SetActive(false);
        return obj;
    }

    void ReadFields(Component* c, const ComponentSpec& cs) {
        for (const auto& [field, value] : cs.fields) {
            std::string error;
            ctx.fieldPath = jsonPath + cs.jsonPath + "." + field->name;
            const size_t fixups = ctx.fixups.size();
            if (!field->read(c, value, ctx, error)) {
                // Fix-ups of a value that was given up may point into a discarded list.
                ctx.fixups.resize(fixups);
                Log::Warning(ctx.file + ": " + ClipForLog(ctx.fieldPath, kShownPathBytes) + ": " +
                             ClipForLog(error, 200));
            }
        }
        ctx.fieldPath.clear();
        if (cs.hasEnabled)
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(cs.enabled);
    }

    // Components, transform values, children, field changes and changes inside, in that order.
    // `path`: the object's path from the file's roots.
    void Fill(const ObjectSpec& spec, SceneObject* obj, const std::string& path) {
        Transform* t = obj->GetTransform();
        for (const auto& cs : spec.components) {
            Component* c = cs.type->create(obj);
            if (!c) continue;
            ReadFields(c, cs);
            t = obj->GetTransform();  // a derived transform may have replaced the plain one
        }
        if (spec.hasPosition) t->SetLocalPosition(spec.position);
        if (spec.hasRotation) t->SetLocalRotation(spec.rotation);
        if (spec.hasScale) t->SetLocalScale(spec.scale);
        const size_t mark = jsonPath.size();
        jsonPath += ".children";
        ++depth;
        for (const auto& child : spec.children) Build(child, obj->GetTransform(), path);
        --depth;
        jsonPath.resize(mark);
        for (const auto& cs : spec.sets) {
            Component* found = nullptr;
            for (auto& c : obj->Components())
                if (!found && ComponentRegistry::TypeOf(c.get()) == cs.type) found = c.get();
            if (found) ReadFields(found, cs);
            else
                Report(ctx.file, jsonPath + cs.jsonPath,
                       "'" + obj->Name() + "' has no " + cs.type->name + " to change; skipped");
        }
        for (const auto& change : spec.changes) {
            jsonPath += change.jsonPath;
            if (Transform* target = obj->GetTransform()->Find(change.changePath)) {
                SceneObject* o = target->Owner();
                if (change.hasName) o->SetName(change.name);
                if (change.hasTag) o->SetTag(change.tag);
                if (change.hasLayer) o->SetLayer(change.layer);
                Fill(change, o, path + "/" + change.changePath);
                if (change.hasActive) o->SetActive(change.active);
            } else {
                Report(
                    ctx.file, jsonPath,
                    "'" + obj->Name() + "' has no object '" + ClipForLog(change.changePath) + "' to change; skipped");
            }
            jsonPath.resize(mark);
        }
    }
};
}  // namespace

std::vector<ObjectSpec> ObjectTemplate::CompileList(const Json& list, const std::string& file,
                                                    const std::string& jsonPath) {
    std::vector<ObjectSpec> out;
    std::string path = jsonPath;
    CompileObjects(list, file, path, 0, out);
    return out;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Compile(const Json& root, const std::string& file) {
    if (!root.is_object()) {
        Log::Warning(file + ": a template must be one object description");
        return nullptr;
    }
    auto tpl = std::make_shared<ObjectTemplate>();
    tpl->file_ = file;
    std::string path = "$";
    CompileObject(root, file, path, "$", 0, tpl->root_);
    return tpl;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const std::string& text, const std::string& file) {
    std::string error;
    std::optional<Json> root = ParseJsonDocument(text, error);
    if (!root) {
        Log::Warning(file + ": " + error);
        return nullptr;
    }
    return Compile(*root, file);
}

std::vector<SceneObject*> InstantiateSpecs(World& world, const std::vector<const ObjectSpec*>& specs, Transform* parent,
                                           const std::string& file) {
    std::vector<SceneObject*> roots;
    Builder b{world, {}, {file}};
    b.ctx.file = file;
    world.BeginBatch();
    for (const ObjectSpec* spec : specs)
        if (SceneObject* o = b.Build(*spec, parent, "")) roots.push_back(o);
    b.ctx.RunFixups();
    world.EndBatch();
    return roots;
}
