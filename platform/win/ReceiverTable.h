#pragma once
// The objects a library's callback reaches by number. The library is handed
// a token of this table as its callback's user value, never a pointer: the
// callback, on the library's thread, looks the token up under the table's
// lock, and a token that has been forgotten, or whose object has gone,
// reaches nothing.
//
// Each token may keep a value of its own (Kept) beside its object, changed
// only under the lock while the token is known, and handed back when the
// token is forgotten.
//
// Lookups and posts run under the lock, so an object is never reached after
// remove() has returned; nothing here waits for another thread while holding
// it. Whatever may wait for a callback under way (leaving a link) is done by
// the caller after remove(), outside the lock.

#include "platform/win/Message.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace tk::win {

struct NothingKept
{
};

template <class Kept = NothingKept> class ReceiverTable
{
public:
    // A new token for the receiver: never 0, never handed out before.
    std::uintptr_t add(QObject* receiver)
    {
        std::lock_guard<std::mutex> g(mutex_);
        const std::uintptr_t token = next_++;
        entries_[token].receiver = receiver;
        return token;
    }

    // Forgets the token; what it kept is handed back (a fresh value for a
    // token not known).
    Kept remove(std::uintptr_t token)
    {
        Kept kept{};
        std::lock_guard<std::mutex> g(mutex_);
        const auto it = entries_.find(token);
        if (it != entries_.end()) {
            kept = std::move(it->second.kept);
            entries_.erase(it);
        }
        return kept;
    }

    // The token's receiver; null for a token not known, or whose receiver went.
    QPointer<QObject> find(std::uintptr_t token) const
    {
        std::lock_guard<std::mutex> g(mutex_);
        const auto it = entries_.find(token);
        return it != entries_.end() ? it->second.receiver : QPointer<QObject>();
    }

    // Posts the message to the token's receiver, under the lock; false when
    // the token is not known or its receiver went.
    bool post(std::uintptr_t token, MessageId message, WParam wParam = 0, LParam lParam = 0) const
    {
        std::lock_guard<std::mutex> g(mutex_);
        const auto it = entries_.find(token);
        return it != entries_.end() && it->second.receiver &&
               PostMessage(it->second.receiver.data(), message, wParam, lParam);
    }

    // fn(kept) under the lock while the token is known; false (fn not
    // called) for a token not known.
    template <class Fn> bool change(std::uintptr_t token, Fn&& fn)
    {
        std::lock_guard<std::mutex> g(mutex_);
        const auto it = entries_.find(token);
        if (it == entries_.end())
            return false;
        fn(it->second.kept);
        return true;
    }

    // fn(token, receiver) under the lock for every known token whose
    // receiver is there, in the order of the tokens. fn only posts.
    template <class Fn> void forEach(Fn&& fn) const
    {
        std::lock_guard<std::mutex> g(mutex_);
        for (const auto& [token, entry] : entries_)
            if (QObject* receiver = entry.receiver.data())
                fn(token, receiver);
    }

private:
    struct Entry
    {
        QPointer<QObject> receiver;
        Kept kept{};
    };

    mutable std::mutex mutex_;
    std::uintptr_t next_ = 1;
    std::map<std::uintptr_t, Entry> entries_;
};

} // namespace tk::win
