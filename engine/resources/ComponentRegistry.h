#pragma once
// The component registry: every component that templates may carry registers a type name and
// describes its serialised fields once.
//
//   class Spinner : public Component {
//       OBOL_COMPONENT(Spinner)
//   public:
//       float speed = 90;
//       Ref<Transform> target;
//   };
//   // Spinner.cpp
//   OBOL_REGISTER_COMPONENT(Spinner)
//   void Spinner::DescribeFields(ComponentType<Spinner>& t) {
//       t.Field("speed", &Spinner::speed).Ref("target", &Spinner::target);
//   }
//
// Value fields use nlohmann's from_json. Ref fields hold a path relative to the template's
// root ("" is the root itself, "Body/Arm" a descendant) and are resolved after the whole tree
// is built. Asset fields hold a resource path loaded with Resources::Load. A bad field is
// logged with the template path and left at its default.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/JsonTypes.h"
#include "engine/resources/Resources.h"

namespace engine {

/// State of one template build: the root and the deferred reference fix-ups.
class BuildContext {
public:
    std::string templatePath;
    GameObject* root = nullptr;
    std::vector<std::function<void()>> fixups;

    /// The object at a path relative to the root ("" = root), or null with a log line.
    GameObject* ResolvePath(const std::string& relPath, const std::string& field) const;
    void Error(const std::string& component, const std::string& field, const std::string& what) const;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const json&, BuildContext&)> read;
};

template <typename T>
class ComponentType {
public:
    explicit ComponentType(std::vector<FieldInfo>& fields) : mFields(fields) {}

    /// A plain value field.
    // Members may belong to T or to one of its bases.
    template <typename V, typename C>
    ComponentType& Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        mFields.push_back({name, [member](Component& c, const json& j, BuildContext&) {
                               static_cast<T&>(c).*member = j.get<V>();
                           }});
        return *this;
    }
    /// A reference to an object (U = GameObject) or component of the same template.
    template <typename U, typename C>
    ComponentType& Ref(const std::string& name, engine::Ref<U> C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        mFields.push_back({name, [member, name](Component& c, const json& j, BuildContext& ctx) {
                               std::string path = j.get<std::string>();
                               T* self = &static_cast<T&>(c);
                               engine::Ref<Object> selfRef(self);
                               ctx.fixups.push_back([member, path, name, self, selfRef, &ctx] {
                                   if (!selfRef) return;
                                   self->*member = Resolve<U>(ctx, path, name);
                               });
                           }});
        return *this;
    }
    /// A list of references of the same template.
    template <typename U, typename C>
    ComponentType& RefList(const std::string& name, std::vector<engine::Ref<U>> C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        mFields.push_back({name, [member, name](Component& c, const json& j, BuildContext& ctx) {
                               auto paths = j.get<std::vector<std::string>>();
                               T* self = &static_cast<T&>(c);
                               engine::Ref<Object> selfRef(self);
                               ctx.fixups.push_back([member, paths, name, self, selfRef, &ctx] {
                                   if (!selfRef) return;
                                   auto& list = self->*member;
                                   list.clear();
                                   for (auto& p : paths) list.push_back(Resolve<U>(ctx, p, name));
                               });
                           }});
        return *this;
    }
    /// An asset loaded by path (A is any type Resources::Load accepts).
    template <typename A, typename C>
    ComponentType& Asset(const std::string& name, std::shared_ptr<const A> C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        mFields.push_back({name, [member](Component& c, const json& j, BuildContext&) {
                               static_cast<T&>(c).*member = Resources::Load<A>(j.get<std::string>());
                           }});
        return *this;
    }
    /// Anything else: the reader gets the component, the JSON value and the build context.
    ComponentType& Custom(const std::string& name, std::function<void(T&, const json&, BuildContext&)> read) {
        mFields.push_back({name, [read](Component& c, const json& j, BuildContext& ctx) {
                               read(static_cast<T&>(c), j, ctx);
                           }});
        return *this;
    }

private:
    template <typename U>
    static engine::Ref<U> Resolve(BuildContext& ctx, const std::string& path, const std::string& name) {
        GameObject* g = ctx.ResolvePath(path, name);
        if (!g) return {};
        if constexpr (std::is_same_v<U, GameObject>) {
            return engine::Ref<U>(g);
        } else {
            U* comp = g->GetComponent<U>();
            if (!comp) ctx.Error("?", name, "object '" + path + "' has no component of the field's type");
            return engine::Ref<U>(comp);
        }
    }
    std::vector<FieldInfo>& mFields;
};

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(std::vector<FieldInfo>&)> describe;
        std::vector<FieldInfo> fields;
        bool described = false;
    };

    /// Registers a type under its name. A name already taken is refused with an error line and
    /// false: the first registration stays, so templates keep building the type they built.
    static bool Register(const std::string& name, std::function<std::unique_ptr<Component>()> create,
                         std::function<void(std::vector<FieldInfo>&)> describe);
    static Entry* Find(const std::string& name);
    /// The field list of a type, described on first use.
    static const std::vector<FieldInfo>* Fields(const std::string& name);
    static std::vector<std::string> Names();
    /// The names of the registrations refused so far, in order. Most are made before main, when
    /// no log sink listens yet, so tests read them here.
    static const std::vector<std::string>& RefusedNames();
};

template <typename T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentRegistry::Register(
            name, [] { return std::unique_ptr<Component>(new T()); },
            [](std::vector<FieldInfo>& f) {
                ComponentType<T> t(f);
                T::DescribeFields(t);
            });
    }
};

}  // namespace engine

/// In the class body: the serialised type name and the field description hook.
#define OBOL_COMPONENT(Type)                                                  \
public:                                                                       \
    const char* TypeName() const override { return #Type; }                   \
    static void DescribeFields(::engine::ComponentType<Type>& fields);        \
                                                                              \
private:

/// In the class's .cpp, at namespace scope of the class.
#define OBOL_REGISTER_COMPONENT(Type) \
    static const ::engine::ComponentRegistrar<Type> obolRegistrar_##Type(#Type);
