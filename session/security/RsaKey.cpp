/*
 * Wraps OpenSSL's EVP interface for a file digest and for the 512-bit RSA key that signs and
 * checks it. Md5Provider fetches the digest once and hashes a file block by block. Its digest() is
 * then passed to RsaKey's sign and verify calls, which apply PKCS#1 v1.5 padding with that digest.
 * RsaKey moves between OpenSSL's key object and RsaKeyParts through named big-number parameters,
 * which is how keys reach and leave the blob format. Temporary OpenSSL objects are held by Owned,
 * so an early return frees whatever was made so far.
 */
#include "RsaKey.h"

#include <QFile>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace gloomveil {

namespace {

constexpr qint64 HashBlockSize = 512;

// One deleter serves each temporary OpenSSL type, chosen by overload. Big numbers are wiped before
// they are freed, since they may hold private parts.
struct Freer {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(BIGNUM* p) const { BN_clear_free(p); }
    void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, Freer>;

Owned<BIGNUM> bignumFrom(const QByteArray& bigEndian) {
    return Owned<BIGNUM>(BN_bin2bn(reinterpret_cast<const unsigned char*>(bigEndian.constData()),
                                   static_cast<int>(bigEndian.size()), nullptr));
}

// OpenSSL allocates the number because raw starts out null, and Owned takes it at once. The byte
// count has no leading zeros, so the 3-byte exponent 65537 passes a limit of 4, while a number
// wider than its blob field is refused.
std::optional<QByteArray> bignumParam(EVP_PKEY* key, const char* name, int maxBytes) {
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1)
        return std::nullopt;
    Owned<BIGNUM> number(raw);
    const int size = BN_num_bytes(number.get());
    if (size > maxBytes)
        return std::nullopt;
    QByteArray out(size, '\0');
    BN_bn2bin(number.get(), reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// Given a key, the context acts on that key; given none, it is a plain RSA context for generating
// or importing a key.
Owned<EVP_PKEY_CTX> rsaContext(EVP_PKEY* key) {
    return Owned<EVP_PKEY_CTX>(key ? EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr)
                                   : EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
}

// With this padding and a signature digest set, OpenSSL wraps the given digest in its DigestInfo
// before padding, so callers pass the bare digest.
bool setPkcs1Md5(EVP_PKEY_CTX* context, const EVP_MD* md) {
    return EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) > 0 &&
           EVP_PKEY_CTX_set_signature_md(context, md) > 0;
}

} // namespace

std::unique_ptr<Md5Provider> Md5Provider::open() {
    // A digest fetched this way must be released with EVP_MD_free, which the destructor does.
    EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (!md)
        return nullptr;
    return std::unique_ptr<Md5Provider>(new Md5Provider(md));
}

Md5Provider::~Md5Provider() {
    EVP_MD_free(m_md);
}

std::optional<QByteArray> Md5Provider::hashFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Owned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex2(context.get(), m_md, nullptr) != 1)
        return std::nullopt;
    char block[HashBlockSize];
    // A read of 0 marks the end of the file and a negative read is an error. An empty file yields
    // the digest of no input.
    for (;;) {
        const qint64 got = file.read(block, HashBlockSize);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        if (EVP_DigestUpdate(context.get(), block, static_cast<size_t>(got)) != 1)
            return std::nullopt;
    }
    // The buffer is sized for the largest digest and then trimmed to the length actually written,
    // 16 bytes for MD5.
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &size) !=
        1)
        return std::nullopt;
    digest.resize(size);
    return digest;
}

std::unique_ptr<RsaKey> RsaKey::generate() {
    Owned<EVP_PKEY_CTX> context = rsaContext(nullptr);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), RsaKeyBits) != 1)
        return nullptr;
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_generate(context.get(), &key) != 1)
        return nullptr;
    return std::unique_ptr<RsaKey>(new RsaKey(key));
}

std::unique_ptr<RsaKey> RsaKey::fromParts(const RsaKeyParts& parts, bool withPrivate) {
    Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new());
    if (!builder)
        return nullptr;
    // The builder keeps pointers to the numbers until the params are made.
    std::vector<Owned<BIGNUM>> numbers;
    const auto push = [&](const char* name, const QByteArray& value) {
        numbers.push_back(bignumFrom(value));
        return numbers.back() && OSSL_PARAM_BLD_push_BN(builder.get(), name, numbers.back().get());
    };
    // The exponent is passed as four big-endian bytes, so 65537 becomes 00 01 00 01. BN_bin2bn
    // ignores the leading zero.
    QByteArray exponent(4, '\0');
    for (int i = 0; i < 4; ++i)
        exponent[i] = static_cast<char>((parts.publicExponent >> (8 * (3 - i))) & 0xFF);
    // The && chain stops at the first failed push and leaves ok false.
    bool ok = push(OSSL_PKEY_PARAM_RSA_N, parts.modulus) && push(OSSL_PKEY_PARAM_RSA_E, exponent);
    if (withPrivate) {
        ok = ok && push(OSSL_PKEY_PARAM_RSA_D, parts.privateExponent) &&
             push(OSSL_PKEY_PARAM_RSA_FACTOR1, parts.prime1) &&
             push(OSSL_PKEY_PARAM_RSA_FACTOR2, parts.prime2) &&
             push(OSSL_PKEY_PARAM_RSA_EXPONENT1, parts.exponent1) &&
             push(OSSL_PKEY_PARAM_RSA_EXPONENT2, parts.exponent2) &&
             push(OSSL_PKEY_PARAM_RSA_COEFFICIENT1, parts.coefficient);
    }
    if (!ok)
        return nullptr;
    Owned<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(builder.get()));
    Owned<EVP_PKEY_CTX> context = rsaContext(nullptr);
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1)
        return nullptr;
    EVP_PKEY* key = nullptr;
    // The selection tells OpenSSL whether to expect the private numbers or only n and e.
    if (EVP_PKEY_fromdata(context.get(), &key, withPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          params.get()) != 1)
        return nullptr;
    return std::unique_ptr<RsaKey>(new RsaKey(key));
}

RsaKey::~RsaKey() {
    EVP_PKEY_free(m_key);
}

std::optional<RsaKeyParts> RsaKey::parts(bool withPrivate) const {
    RsaKeyParts parts;
    const auto modulus = bignumParam(m_key, OSSL_PKEY_PARAM_RSA_N, RsaModulusBytes);
    const auto exponent = bignumParam(m_key, OSSL_PKEY_PARAM_RSA_E, 4);
    if (!modulus || !exponent)
        return std::nullopt;
    parts.modulus = *modulus;
    // Folds the big-endian bytes into an integer, so 01 00 01 gives 0x010001 = 65537. The 4-byte
    // limit above keeps the result within 32 bits.
    for (char byte : *exponent)
        parts.publicExponent = (parts.publicExponent << 8) | static_cast<std::uint8_t>(byte);
    if (!withPrivate)
        return parts;
    // Lists each private part with the width of its blob field. Any part that is missing or too
    // wide fails the whole call, so no partial key is returned.
    const struct {
        const char* name;
        QByteArray* field;
        int width;
    } privateParts[] = {
        {OSSL_PKEY_PARAM_RSA_FACTOR1, &parts.prime1, RsaPrimeBytes},
        {OSSL_PKEY_PARAM_RSA_FACTOR2, &parts.prime2, RsaPrimeBytes},
        {OSSL_PKEY_PARAM_RSA_EXPONENT1, &parts.exponent1, RsaPrimeBytes},
        {OSSL_PKEY_PARAM_RSA_EXPONENT2, &parts.exponent2, RsaPrimeBytes},
        {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &parts.coefficient, RsaPrimeBytes},
        {OSSL_PKEY_PARAM_RSA_D, &parts.privateExponent, RsaModulusBytes},
    };
    for (const auto& part : privateParts) {
        const auto value = bignumParam(m_key, part.name, part.width);
        if (!value)
            return std::nullopt;
        *part.field = *value;
    }
    return parts;
}

std::optional<QByteArray> RsaKey::signDigest(const EVP_MD* md, const QByteArray& digest) const {
    Owned<EVP_PKEY_CTX> context = rsaContext(m_key);
    if (!context || EVP_PKEY_sign_init(context.get()) != 1 || !setPkcs1Md5(context.get(), md))
        return std::nullopt;
    size_t size = 0;
    const auto* input = reinterpret_cast<const unsigned char*>(digest.constData());
    const auto inputSize = static_cast<size_t>(digest.size());
    // The first call has no output buffer and reports the largest possible signature size. The
    // second call writes the signature and sets size to its real length.
    if (EVP_PKEY_sign(context.get(), nullptr, &size, input, inputSize) != 1)
        return std::nullopt;
    QByteArray signature(static_cast<qsizetype>(size), '\0');
    if (EVP_PKEY_sign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                      input, inputSize) != 1)
        return std::nullopt;
    signature.resize(static_cast<qsizetype>(size));
    // A signature shorter than the modulus is left-padded to the fixed size.
    if (signature.size() > SignatureSize)
        return std::nullopt;
    // For example, a 63-byte signature gets one zero byte in front, which makes 64.
    signature.prepend(QByteArray(SignatureSize - signature.size(), '\0'));
    return signature;
}

bool RsaKey::verifyDigest(const EVP_MD* md, const QByteArray& digest,
                          const QByteArray& signature) const {
    Owned<EVP_PKEY_CTX> context = rsaContext(m_key);
    if (!context || EVP_PKEY_verify_init(context.get()) != 1 || !setPkcs1Md5(context.get(), md))
        return false;
    // Only a result of 1 counts: 0 for a bad signature and negative values for errors both give
    // false.
    return EVP_PKEY_verify(context.get(),
                           reinterpret_cast<const unsigned char*>(signature.constData()),
                           static_cast<size_t>(signature.size()),
                           reinterpret_cast<const unsigned char*>(digest.constData()),
                           static_cast<size_t>(digest.size())) == 1;
}

} // namespace gloomveil
