#pragma once
#include <memory>

namespace Services::Ads {

/// A holder whose item can be swapped; the listener hears of each swap.
template <class T>
class IReplaceableContainer {
public:
    /// Told of every replacement, after the new item is in place.
    class IListener {
    public:
        virtual ~IListener() = default;
        /// Called with the old and the new item.
        virtual void OnItemReplaced(const std::shared_ptr<T>& oldItem, const std::shared_ptr<T>& newItem) = 0;
    };
    virtual ~IReplaceableContainer() = default;
    /// Stores the new item and tells the listener.
    virtual void ReplaceItem(std::shared_ptr<T> newItem) = 0;
    /// The current item.
    virtual std::shared_ptr<T> GetItem() const = 0;
};

/// The container; it owns its item and does not own the listener.
template <class T>
class ReplaceableContainer final : public IReplaceableContainer<T> {
public:
    using IListener = typename IReplaceableContainer<T>::IListener;
    /// Stores both without calling the listener.
    ReplaceableContainer(std::shared_ptr<T> item, IListener* listener) : _item(std::move(item)), _listener(listener) {}
    void ReplaceItem(std::shared_ptr<T> newItem) override {
        auto old = std::move(_item);
        _item = std::move(newItem);
        if (_listener) _listener->OnItemReplaced(old, _item);
    }
    std::shared_ptr<T> GetItem() const override { return _item; }

private:
    std::shared_ptr<T> _item;
    IListener* _listener;
};

}  // namespace Services::Ads
