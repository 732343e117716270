#pragma once

#include <memory>

// Tells pointers that do not own an object whether it still lives: every
// object holding a token has one of its own, a copy included, and the token
// dies with it.
class CAxoLifeToken
{
public:
    CAxoLifeToken() : m_alive(std::make_shared<char>()) {}
    CAxoLifeToken(const CAxoLifeToken&) : CAxoLifeToken() {}
    // Keeps this object's own token.
    CAxoLifeToken& operator=(const CAxoLifeToken&) { return *this; }

    std::weak_ptr<const void> Watch() const { return m_alive; }

private:
    std::shared_ptr<const char> m_alive;
};
