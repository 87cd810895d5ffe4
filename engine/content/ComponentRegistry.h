#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/EventFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A value passed to a method called by name: authored event arguments and developer-tool calls. A Vector2 comes
/// only from an event that carries one (a stick's position); content cannot write one as a fixed argument.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string, Object*, Vector2>;

/// One serialized field of a component type.
struct ComponentField {
    std::string name;  ///< JSON key, the member's name
    /// Writes the field of a component of the type.
    std::function<void(const Component&, Json&, JsonWriteContext&)> write;
    /// Reads the field into a component of the type.
    std::function<void(Component&, const Json&, JsonReadContext&)> read;
};

/// One method callable by name.
struct ComponentMethod {
    std::string name;       ///< method name as written in content
    std::size_t arity = 0;  ///< number of arguments (0 or 1)
    /// Calls the method; false when the arguments do not fit (count or type). A method without parameters
    /// ignores any arguments, as authored listeners of events with arguments call it.
    std::function<bool(Component&, std::span<const MethodArgument>)> invoke;
};

/// Everything the registry knows about one component type.
class ComponentType {
public:
    /// Type name as written in content ("InitGame").
    const std::string& Name() const { return _name; }
    /// The C++ type.
    std::type_index Type() const { return _type; }
    /// Serialized fields in declaration order (a base class's first).
    const std::vector<ComponentField>& Fields() const { return _fields; }
    /// Callable methods in registration order.
    const std::vector<ComponentMethod>& Methods() const { return _methods; }
    /// Method by name, or nullptr.
    const ComponentMethod* FindMethod(std::string_view name) const;
    /// Field by name, or nullptr.
    const ComponentField* FindField(std::string_view name) const;
    /// Adds a new component of this type to an object (its constructor sets the field defaults).
    Component* AddTo(GameObject& object) const { return _add(object); }
    /// Writes every serialized field of a component into an object, in declaration order.
    void WriteFields(const Component& component, Json& out, JsonWriteContext& context) const;
    /// Reads the fields the JSON has; unknown keys warn when the context asks for it.
    void ReadFields(Component& component, const Json& in, JsonReadContext& context) const;

private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentTypeBuilder;

    std::string _name;
    std::type_index _type = typeid(void);
    std::function<Component*(GameObject&)> _add;
    std::vector<ComponentField> _fields;
    std::vector<ComponentMethod> _methods;
};

namespace detail {
template <class A>
bool ToArgument(const MethodArgument& in, A& out);
template <class T, class R, class... A>
ComponentMethod MakeMethod(std::string name, R (T::*method)(A...));
template <class T, class C, class G, class S>
ComponentField MakeProperty(std::string name, G (C::*getter)() const, void (C::*setter)(S));
}  // namespace detail

/// Adds methods to a type as it registers: `ComponentRegistry::Register<Door>("Door").Method("Open", &Door::Open)`.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}
    /// Makes a method callable by name; it takes no argument or one bool, int, float, string, object or Vector2.
    /// Methods may share a name when their arguments differ: a call takes the first whose argument fits.
    template <class R, class... A>
    ComponentTypeBuilder& Method(std::string name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        _type._methods.push_back(detail::MakeMethod<T>(std::move(name), method));
        return *this;
    }
    /// Adds a serialized field read and written through an accessor pair, for state a setter must see (clamping,
    /// rebuilt shapes): `.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)`. A pointer to a component or
    /// game object is an object reference, handed to the setter once the load resolves it.
    template <class C, class G, class S>
    ComponentTypeBuilder& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>, "the accessors belong to the type or one of its bases");
        _type._fields.push_back(detail::MakeProperty<T>(std::move(name), getter, setter));
        return *this;
    }

private:
    ComponentType& _type;
};

/// The one table of component types: names, serialized fields, callable methods and enum names. Content loading,
/// authored events and the developer tools all read it. Each folder registers its types in one explicit function
/// (`RegisterUiComponents()`, `Game::RegisterShellComponents`...) that the app calls at start-up and tests call
/// themselves; all calls are for the main thread.
class ComponentRegistry {
public:
    /// Registers T under name (again: replaces the entry). Fields come from T's ENGINE_FIELDS list, if any.
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string_view name);
    /// Type by content name, or nullptr.
    static const ComponentType* Find(std::string_view name);
    /// Type by C++ type, or nullptr.
    static const ComponentType* Find(std::type_index type);
    /// Type of T, or nullptr.
    template <class T>
    static const ComponentType* Find() {
        return Find(typeid(T));
    }
    /// Type of a component's dynamic class, or nullptr when unregistered.
    static const ComponentType* FindFor(const Component& component) { return Find(typeid(component)); }
    /// Every registered type, sorted by name.
    static std::vector<const ComponentType*> All();

    /// Registers an enum's names under a name so tools can list them (the names come from ENGINE_ENUM_NAMES).
    template <NamedEnum E>
    static void RegisterEnum(std::string_view name);
    /// Names of a registered enum's values with their integers, in declaration order; empty when unknown.
    static std::vector<std::pair<std::string, long long>> EnumValues(std::string_view enumName);
    /// Names of the registered enums, sorted.
    static std::vector<std::string> EnumTypes();

    /// Calls a method by name on a component; false, with a logged warning, when the type, the method or the
    /// arguments do not fit. An exception from the method is logged and gives false.
    static bool Invoke(Component& component, std::string_view method, std::span<const MethodArgument> arguments = {});

private:
    static ComponentType& Add(std::string_view name, std::type_index type);
    static void AddEnum(std::string_view name, std::vector<std::pair<std::string, long long>> values);
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components register here");
    ComponentType& type = Add(name, typeid(T));
    type._add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    if constexpr (Record<T>) {
        std::apply(
                [&](const auto&... field) {
                    (type._fields.push_back(ComponentField{
                             std::string(field.name),
                             [member = field.member](const Component& c, Json& out, JsonWriteContext& context) {
                                 WriteJsonValue(out, static_cast<const T&>(c).*member, context);
                             },
                             [member = field.member](Component& c, const Json& in, JsonReadContext& context) {
                                 ReadJsonValue(in, static_cast<T&>(c).*member, context);
                             }}),
                     ...);
                },
                FieldsOf<T>());
    }
    return ComponentTypeBuilder<T>(type);
}

template <NamedEnum E>
void ComponentRegistry::RegisterEnum(std::string_view name) {
    std::vector<std::pair<std::string, long long>> values;
    for (const auto& entry : EnumNames<E>::All())
        values.emplace_back(std::string(entry.name), static_cast<long long>(entry.value));
    AddEnum(name, std::move(values));
}

namespace detail {

template <class A>
bool ToArgument(const MethodArgument& in, A& out) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>) {
        if (auto* v = std::get_if<bool>(&in)) return out = *v, true;
    } else if constexpr (std::is_enum_v<Plain>) {
        if (auto* v = std::get_if<int>(&in)) return out = static_cast<Plain>(*v), true;
    } else if constexpr (std::is_integral_v<Plain>) {
        if (auto* v = std::get_if<int>(&in)) return out = static_cast<Plain>(*v), true;
    } else if constexpr (std::is_floating_point_v<Plain>) {
        if (auto* v = std::get_if<float>(&in)) return out = static_cast<Plain>(*v), true;
        if (auto* v = std::get_if<int>(&in)) return out = static_cast<Plain>(*v), true;
    } else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
        if (auto* v = std::get_if<std::string>(&in)) return out = *v, true;
    } else if constexpr (std::is_same_v<Plain, Vector2>) {
        if (auto* v = std::get_if<Vector2>(&in)) return out = *v, true;
    } else if constexpr (std::is_pointer_v<Plain> && std::is_base_of_v<Object, std::remove_pointer_t<Plain>>) {
        if (std::holds_alternative<std::monostate>(in)) return out = nullptr, true;
        if (auto* v = std::get_if<Object*>(&in)) {
            if (!*v) return out = nullptr, true;
            out = dynamic_cast<Plain>(*v);
            return out != nullptr;
        }
    } else {
        static_assert(sizeof(Plain) == 0,
                      "method argument must be bool, an integer, an enum, float, string, Object* or Vector2");
    }
    return false;
}

template <class T, class R, class... A>
ComponentMethod MakeMethod(std::string name, R (T::*method)(A...)) {
    ComponentMethod info;
    info.name = std::move(name);
    info.arity = sizeof...(A);
    info.invoke = [method](Component& component, std::span<const MethodArgument> arguments) -> bool {
        auto* self = dynamic_cast<T*>(&component);
        if (!self) return false;
        if constexpr (sizeof...(A) == 0) {
            // A listener of a method without parameters is called without the event's arguments.
            (void)arguments;
            (self->*method)();
            return true;
        } else {
            if (arguments.size() != 1) return false;
            std::tuple<std::remove_cvref_t<A>...> values;
            if (!ToArgument(arguments[0], std::get<0>(values))) return false;
            std::apply([&](auto&... v) { (self->*method)(v...); }, values);
            return true;
        }
    };
    return info;
}

template <class T, class C, class G, class S>
ComponentField MakeProperty(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
    using Value = std::remove_cvref_t<G>;
    static_assert(std::is_same_v<Value, std::remove_cvref_t<S>>, "getter and setter must agree on the value type");
    ComponentField field;
    field.name = std::move(name);
    if constexpr (std::is_pointer_v<Value> && std::is_base_of_v<Object, std::remove_pointer_t<Value>>) {
        using Target = std::remove_pointer_t<Value>;
        field.write = [getter](const Component& c, Json& out, JsonWriteContext& context) {
            WriteJsonValue(out, Ref<Target>((static_cast<const T&>(c).*getter)()), context);
        };
        field.read = [getter, setter](Component& c, const Json& in, JsonReadContext& context) {
            T* self = &static_cast<T&>(c);
            if (in.is_null()) return (self->*setter)(nullptr);
            if (!context.references) {
                context.Warn("object references are only resolved when loading content; left unset");
                return;
            }
            // The reference resolves at the end of the load; the setter sees the object then.
            auto resolved = std::make_shared<Ref<Target>>((self->*getter)());
            ReadJsonValue(in, *resolved, context);
            context.references->Defer([self, setter, resolved] { (self->*setter)(resolved->Get()); });
        };
    } else {
        field.write = [getter](const Component& c, Json& out, JsonWriteContext& context) {
            WriteJsonValue(out, static_cast<const Value&>((static_cast<const T&>(c).*getter)()), context);
        };
        field.read = [getter, setter](Component& c, const Json& in, JsonReadContext& context) {
            // Non-finite numbers write as null (JSON has no infinities): null keeps the current value.
            if constexpr (std::is_floating_point_v<Value>)
                if (in.is_null()) return;
            T& self = static_cast<T&>(c);
            Value value = (self.*getter)();
            const std::size_t warningsBefore = context.warnings.size();
            ReadJsonValue(in, value, context);
            // A value of the wrong type keeps the current one, as with plain fields; a record read in part still
            // goes through the setter with what it got.
            if (context.warnings.size() != warningsBefore && !in.is_object() && !in.is_array()) return;
            (self.*setter)(std::move(value));
        };
    }
    return field;
}

}  // namespace detail

}  // namespace engine
