#pragma once
// Tables of cases that name themselves. gtest prints a case it has no printer
// for as its bytes ("40-byte object <0F-75 ...>"), in the test list and beside
// every failure; these helpers name it after a field of its own instead.
//
// The printer: one using-declaration in the namespace of the cases' structs,
// beside the table; every case with a `nome` (or `name`) field then prints as
// that field:
//   using nome_caso::PrintTo;
//   INSTANTIATE_TEST_SUITE_P(Casi, Regole, ::testing::ValuesIn(kCasi), NomeCaso());
//
// The name generator: NomeCaso() names each test after the same field,
// NomeCaso(&Caso::campo) after another one. A run of characters that a test
// name cannot hold becomes one "_".
#include <gtest/gtest.h>

#include <QString>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace nome_caso {

inline std::string Testo(std::string_view s) { return std::string(s); }
inline std::string Testo(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string Testo(const QString& s) { return s.toStdString(); }
template <class N>
requires std::is_arithmetic_v<N> std::string Testo(N n) { return QString::number(n).toStdString(); }

template <class P>
std::string NomeDi(const P& p) {
  if constexpr (requires { p.nome; })
    return Testo(p.nome);
  else
    return Testo(p.name);
}

inline std::string Pulito(const std::string& s) {
  std::string r;
  for (const char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      r += c;
    else if (!r.empty() && r.back() != '_')
      r += '_';
  }
  while (!r.empty() && r.back() == '_') r.pop_back();
  return r.empty() ? std::string("_") : r;
}

template <class P>
requires requires(const P& p) { p.nome; } || requires(const P& p) {
  p.name;
}
void PrintTo(const P& p, std::ostream* os) { *os << NomeDi(p); }

}  // namespace nome_caso

struct NomeCasoDiCampo {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& i) const {
    return nome_caso::Pulito(nome_caso::NomeDi(i.param));
  }
};

// The case's own `nome` or `name`.
inline NomeCasoDiCampo NomeCaso() { return {}; }

// Another field of the case.
template <class P, class T>
auto NomeCaso(T P::*campo) {
  return [campo](const ::testing::TestParamInfo<P>& i) { return nome_caso::Pulito(nome_caso::Testo(i.param.*campo)); };
}
