#pragma once

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "dev_tools/typed_values/SupportedDataTypes.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"

namespace DevTools {

/// What a method is called on: a scene object, a component or an authored asset (none for a static method).
struct InvokeTarget {
    engine::Object* object = nullptr;
    engine::DataAsset* asset = nullptr;
};

/// One parameter of an invokable method.
struct InvokableParameter {
    std::string typeName;  ///< qualified type name (SupportedDataTypes::GetTypeName)
    std::string name;
};

/// One method (or property accessor, named "get_X" / "set_X") that authored calls can reach by name.
struct InvokableMethod {
    std::string name;
    std::vector<InvokableParameter> parameters;
    std::string returnType = kVoidTypeName;
    bool isPublic = true;
    bool isStatic = false;
    bool isSpecialName = false;  ///< property accessor
    bool isGeneric = false;
    /// Calls the method on the target's object of the declaring type (null for a static one); an empty result for
    /// void. Throws std::bad_any_cast when an argument has the wrong type.
    std::function<std::any(void* self, std::span<std::any> arguments)> call;
};

/// One property: its accessors, when it has them.
struct InvokableProperty {
    std::string name;
    std::shared_ptr<InvokableMethod> getter;
    std::shared_ptr<InvokableMethod> setter;
};

/// Everything the invoker knows about one type.
struct InvokableType {
    std::string name;      ///< qualified name
    std::string baseName;  ///< qualified name of the registered base type, or empty
    bool isAsset = false;
    std::vector<std::shared_ptr<InvokableMethod>> methods;
    std::vector<InvokableProperty> properties;
    /// The object of this type inside a target, or null when the target is not of it.
    std::function<void*(const InvokeTarget&)> cast;
};

/// Method visibility at registration.
enum class Visibility { Public, NonPublic };

template <class T>
class InvokableTypeBuilder;

/// The table of types whose methods authored calls can run: C++ has no reflection, so each game folder lists what
/// it exposes in its registration function. Main thread only.
class InvokeRegistry {
public:
    /// Registers T under its qualified name (again: replaces the entry).
    template <class T>
    static InvokableTypeBuilder<T> Register(std::string_view qualifiedName);
    /// Type by qualified name, or null.
    static const InvokableType* Find(std::string_view qualifiedName);
    /// Type of a C++ type (an object's dynamic type), or null.
    static const InvokableType* Find(std::type_index type);
    /// The registered base of a type, or null.
    static const InvokableType* BaseOf(const InvokableType& type) { return Find(type.baseName); }

private:
    template <class T>
    friend class InvokableTypeBuilder;
    static InvokableType& Add(std::string_view qualifiedName, std::type_index type);
};

namespace detail {

template <class A>
decltype(auto) FromAny(std::any& value) {
    using U = std::remove_cvref_t<A>;
    if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(std::any_cast<EnumValue&>(value).value);
    } else if constexpr (DevTools::detail::IsSharedPtr<U>::value) {
        using Element = typename DevTools::detail::IsSharedPtr<U>::Element;
        return std::dynamic_pointer_cast<Element>(std::any_cast<AssetReference&>(value));
    } else {
        return std::any_cast<U&>(value);
    }
}

template <class R>
std::any ToAny(R&& result) {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_enum_v<U>)
        return EnumValue{SupportedDataTypes::GetTypeName<U>(), static_cast<long long>(result)};
    else
        return std::any(std::forward<R>(result));
}

template <class R, class F, std::size_t... I, class... A>
std::any CallWith(F&& f, std::span<std::any> args, std::index_sequence<I...>, std::type_identity<std::tuple<A...>>) {
    if (args.size() != sizeof...(A)) throw std::invalid_argument("wrong number of arguments");
    if constexpr (std::is_void_v<R>) {
        f(FromAny<A>(args[I])...);
        return {};
    } else {
        return ToAny<R>(f(FromAny<A>(args[I])...));
    }
}

template <class... A>
std::vector<InvokableParameter> Parameters(const std::vector<std::string>& names) {
    std::vector<InvokableParameter> parameters{{SupportedDataTypes::GetTypeName<A>(), {}}...};
    for (std::size_t i = 0; i < parameters.size(); ++i)
        parameters[i].name = i < names.size() ? names[i] : "arg" + std::to_string(i);
    return parameters;
}

}  // namespace detail

/// Lists a type's methods and properties as it registers:
/// `InvokeRegistry::Register<Mover>("Game::Mover").Method("Move", &Mover::Move, {"distance"})`.
template <class T>
class InvokableTypeBuilder {
public:
    explicit InvokableTypeBuilder(InvokableType& type) : _type(type) {}

    /// Names the registered base type whose methods a search reaches after this type's.
    template <class B>
    InvokableTypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (const InvokableType* base = InvokeRegistry::Find(typeid(B))) _type.baseName = base->name;
        return *this;
    }
    /// An instance method.
    template <class R, class... A>
    InvokableTypeBuilder& Method(std::string name, R (T::*method)(A...), std::vector<std::string> argNames = {},
                                 Visibility visibility = Visibility::Public) {
        _type.methods.push_back(
                Make<R, A...>(std::move(name), argNames, visibility, false, [method](void* self, auto&&... a) -> R {
                    return (static_cast<T*>(self)->*method)(std::forward<decltype(a)>(a)...);
                }));
        return *this;
    }
    /// A const instance method.
    template <class R, class... A>
    InvokableTypeBuilder& Method(std::string name, R (T::*method)(A...) const, std::vector<std::string> argNames = {},
                                 Visibility visibility = Visibility::Public) {
        _type.methods.push_back(
                Make<R, A...>(std::move(name), argNames, visibility, false, [method](void* self, auto&&... a) -> R {
                    return (static_cast<T*>(self)->*method)(std::forward<decltype(a)>(a)...);
                }));
        return *this;
    }
    /// A static method.
    template <class R, class... A>
    InvokableTypeBuilder& StaticMethod(std::string name, R (*function)(A...), std::vector<std::string> argNames = {},
                                       Visibility visibility = Visibility::Public) {
        auto made = Make<R, A...>(std::move(name), argNames, visibility, false, [function](void*, auto&&... a) -> R {
            return function(std::forward<decltype(a)>(a)...);
        });
        made->isStatic = true;
        _type.methods.push_back(std::move(made));
        return *this;
    }
    /// A read-only property.
    template <class V>
    InvokableTypeBuilder& Property(std::string name, V (T::*getter)() const,
                                   Visibility getterVisibility = Visibility::Public) {
        return Property<V>(std::move(name), getter, nullptr, getterVisibility);
    }
    /// A property with a getter and a setter (the setter may be null for a read-only one).
    template <class V>
    InvokableTypeBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V),
                                   Visibility getterVisibility = Visibility::Public,
                                   Visibility setterVisibility = Visibility::Public) {
        InvokableProperty property;
        property.name = name;
        if (getter) {
            property.getter = Make<V>("get_" + name, {}, getterVisibility, true,
                                      [getter](void* self) -> V { return (static_cast<T*>(self)->*getter)(); });
        }
        if (setter) {
            property.setter = Make<void, V>(
                    "set_" + name, {"value"}, setterVisibility, true,
                    [setter](void* self, auto&& v) { (static_cast<T*>(self)->*setter)(std::forward<decltype(v)>(v)); });
        }
        _type.properties.push_back(std::move(property));
        return *this;
    }

private:
    template <class R, class... A, class F>
    std::shared_ptr<InvokableMethod> Make(std::string name, const std::vector<std::string>& argNames,
                                          Visibility visibility, bool special, F body) {
        auto method = std::make_shared<InvokableMethod>();
        method->name = std::move(name);
        method->parameters = detail::Parameters<A...>(argNames);
        method->returnType = SupportedDataTypes::GetTypeName<R>();
        method->isPublic = visibility == Visibility::Public;
        method->isSpecialName = special;
        method->call = [body](void* self, std::span<std::any> args) -> std::any {
            return detail::CallWith<R>([&](auto&&... a) -> R { return body(self, std::forward<decltype(a)>(a)...); },
                                       args, std::index_sequence_for<A...>{}, std::type_identity<std::tuple<A...>>{});
        };
        return method;
    }

    InvokableType& _type;
};

template <class T>
InvokableTypeBuilder<T> InvokeRegistry::Register(std::string_view qualifiedName) {
    InvokableType& type = Add(qualifiedName, typeid(T));
    type.isAsset = std::is_base_of_v<engine::DataAsset, T>;
    type.cast = [](const InvokeTarget& target) -> void* {
        if constexpr (std::is_base_of_v<engine::DataAsset, T>) {
            return dynamic_cast<T*>(target.asset);
        } else if constexpr (std::is_base_of_v<engine::Object, T>) {
            return dynamic_cast<T*>(target.object);
        } else {
            return nullptr;
        }
    };
    if (type.isAsset) TypeUtils::RegisterAssetType(typeid(T), qualifiedName);
    return InvokableTypeBuilder<T>(type);
}

}  // namespace DevTools
