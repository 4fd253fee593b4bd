#pragma once
// The named parameters of a statement's SQL ("?vp_cstate"), found the one way every connection
// needs: outside quoted texts and "--" comments, a "?" followed by a name, or a bare "?".
//
//   rewriteParameters("a = ?vp_x and b = '?' and c = ?", f)
//   calls f("vp_x") and f("") and puts each result in place of its parameter; the quoted "?"
//   stays as written. Names are handed over in lower case.
#include <QString>
#include <functional>

namespace rt {

QString rewriteParameters(const QString& sql, const std::function<QString(const QString& name)>& replace);

} // namespace rt
