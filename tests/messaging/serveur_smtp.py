#!/usr/bin/python3
"""Loopback SMTP server of the mail tests (aiosmtpd, Debian's python3-aiosmtpd).

Prints "PORT <n>" (and "CERT <file>" with --tls) on standard output once it
listens on 127.0.0.1, then "BLOQUE" each time a handler stalls.

Behaviour chosen by the addresses of the envelope:
  sender "rejete..."       MAIL FROM refused (553);
  recipient "refuse..."    RCPT TO refused (550);
  recipient "bloque..."    DATA never answered (the handler stalls);
  recipient "coupe..."     the connection is dropped once the data arrived.

With --hostile SCENARIO it is not aiosmtpd but a small scripted server
(still "PORT <n>", the journal records what it received):
  injection-starttls  answers STARTTLS with its "220" and, in the same
                      packet, a forged "250 AUTH LOGIN"; then starts TLS
                      and takes EHLO/AUTH as a real server would;
  deluge              greets with 3 MiB of "220-" lines before its last
                      "220", then accepts EHLO and QUIT;
  ligne-sans-fin      the same with one "220-" line of 3 MiB;
  goutte-a-goutte     greets with a "220-" line that grows by one byte each
                      50 ms (printing "GOUTTE" for each) for 40 bytes, then
                      ends it and its reply.

Every command of interest is appended to the journal (one line each:
EHLO/HELO with tls=0|1, AUTH, MAIL, RCPT, DATA, RSET, QUIT), and every
message accepted is written to the output folder as NNNN.eml (the bytes
received) and NNNN.txt, what Python's email package reads in it: one
"key=value" line per fact (see resume()).
"""
import argparse
import asyncio
import hashlib
import os
import ssl
import subprocess
import warnings
import sys
from email import policy
from email.parser import BytesParser
from email.utils import parsedate_to_datetime

from aiosmtpd.smtp import SMTP, AuthResult


def structure(partie):
    if partie.is_multipart():
        enfants = ",".join(structure(p) for p in partie.iter_parts())
        return "%s(%s)" % (partie.get_content_type(), enfants)
    return partie.get_content_type()


def resume(octets, envelope):
    msg = BytesParser(policy=policy.default).parsebytes(octets)
    lignes = [
        "envelope_from=" + envelope.mail_from,
        "rcpt=" + ",".join(envelope.rcpt_tos),
        "structure=" + structure(msg),
        "subject=" + str(msg.get("Subject", "")),
        "from=" + str(msg.get("From", "")),
        "to=" + str(msg.get("To", "")),
        "cc=" + str(msg.get("Cc", "")),
        "reply_to=" + str(msg.get("Reply-To", "")),
        "message_id=" + str(msg.get("Message-ID", "")),
        "x_mailer=" + str(msg.get("X-Mailer", "")),
        "mime_version=" + str(msg.get("MIME-Version", "")),
    ]
    for cle in ("from", "to"):
        entete = msg.get(cle)
        for a in getattr(entete, "addresses", ()):
            lignes.append("%s_adresse=%s|%s" % (cle, a.display_name, a.addr_spec))
    try:
        lignes.append("date=" + parsedate_to_datetime(str(msg["Date"])).isoformat())
    except Exception as e:  # noqa: BLE001 - a date that does not parse is a finding
        lignes.append("date=ERREUR " + repr(e))
    defauts = len(msg.defects)
    for partie in msg.walk():
        defauts += len(partie.defects)
        if partie.is_multipart():
            lignes.append("boundary=%s=%s" % (partie.get_content_type(), partie.get_boundary()))
            continue
        if partie.get_content_disposition() == "attachment":
            donnees = partie.get_payload(decode=True) or b""
            lignes.append("attachment=%s|%s|%d|%s" % (partie.get_filename(), partie.get_content_type(),
                                                      len(donnees), hashlib.sha256(donnees).hexdigest()))
        elif partie.get_content_type() == "text/html":
            texte = partie.get_payload(decode=True) or b""
            lignes.append("html=%s" % hashlib.sha256(texte).hexdigest())
            lignes.append("html_ascii=%d" % int(all(b < 128 for b in texte)))
        else:
            donnees = partie.get_payload(decode=True) or b""
            lignes.append("inline=%s|%s|%s|%d" % (partie.get_content_type(), partie.get("Content-ID", ""),
                                                   partie.get_content_disposition() or "", len(donnees)))
    lignes.append("defects=%d" % defauts)
    return "\n".join(lignes) + "\n"


class Gestionnaire:
    def __init__(self, sortie, journal, sans_eml=False, muet=False, sans_ehlo=False):
        self.sans_ehlo = sans_ehlo
        self.sans_eml = sans_eml
        self.muet = muet
        self.sortie = sortie
        self.journal = journal
        self.numero = 0

    def noter(self, texte):
        if self.muet:
            return
        with open(self.journal, "a", encoding="utf-8") as f:
            f.write(texte + "\n")

    async def handle_HELO(self, server, session, envelope, hostname):
        session.host_name = hostname
        self.noter("HELO tls=%d" % int(server._tls_protocol is not None))
        return "250 %s" % server.hostname

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        self.noter("EHLO tls=%d" % int(server._tls_protocol is not None))
        if self.sans_ehlo:
            return ["502 5.5.1 EHLO non reconnu"]
        session.host_name = hostname
        return responses

    async def handle_MAIL(self, server, session, envelope, address, options):
        self.noter("MAIL " + address)
        if address.startswith("rejete"):
            return "553 5.7.1 Expediteur refuse"
        envelope.mail_from = address
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        self.noter("RCPT " + address)
        if address.startswith("refuse"):
            return "550 5.1.1 <%s>: destinataire inconnu" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_RSET(self, server, session, envelope):
        self.noter("RSET")
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        self.noter("QUIT")
        return "221 Bye"

    async def handle_DATA(self, server, session, envelope):
        self.noter("DATA")
        if any(r.startswith("bloque") for r in envelope.rcpt_tos):
            sys.stdout.write("BLOQUE\n")
            sys.stdout.flush()
            await asyncio.sleep(3600)
        if any(r.startswith("coupe") for r in envelope.rcpt_tos):
            server.transport.close()
            return "250 OK"
        if self.muet:
            return "250 OK"
        octets = envelope.original_content
        base = os.path.join(self.sortie, "%04d" % self.numero)
        self.numero += 1
        if not self.sans_eml:
            with open(base + ".eml", "wb") as f:
                f.write(octets)
        with open(base + ".txt", "w", encoding="utf-8") as f:
            f.write(resume(octets, envelope))
        return "250 OK message accepte"


async def hostile(scenario, journal, contexte, lecteur, ecrivain):
    def noter(texte):
        with open(journal, "a", encoding="utf-8") as f:
            f.write(texte + "\n")

    async def ligne():
        donnees = await lecteur.readline()
        texte = donnees.decode("utf-8", "replace").rstrip("\r\n")
        if texte:
            noter(texte)
        return texte

    try:
        if scenario == "goutte-a-goutte":
            ecrivain.write(b"220-")
            for _ in range(40):
                ecrivain.write(b"x")
                await ecrivain.drain()
                sys.stdout.write("GOUTTE\n")
                sys.stdout.flush()
                await asyncio.sleep(0.05)
            ecrivain.write(b"\r\n220 essai.local fin\r\n")
        elif scenario in ("deluge", "ligne-sans-fin"):
            if scenario == "deluge":
                bloc = b"".join(b"220-" + b"x" * 70 + b"\r\n" for _ in range(1000))
            else:
                bloc = b"x" * 65536
                ecrivain.write(b"220-")
            for _ in range(3 * 1024 * 1024 // len(bloc) + 1):
                ecrivain.write(bloc)
                await ecrivain.drain()
            ecrivain.write(b"\r\n220 essai.local fin\r\n" if scenario == "ligne-sans-fin"
                           else b"220 essai.local fin\r\n")
        else:
            ecrivain.write(b"220 essai.local ESMTP\r\n")
        await ecrivain.drain()
        while True:
            commande = await ligne()
            if not commande:
                break
            mot = commande.split(" ")[0].upper()
            if mot == "QUIT":
                ecrivain.write(b"221 Bye\r\n")
                await ecrivain.drain()
                break
            if mot == "EHLO" and scenario == "injection-starttls":
                tls = ecrivain.get_extra_info("ssl_object") is not None
                ecrivain.write(b"250-essai.local\r\n250 AUTH LOGIN\r\n" if tls
                               else b"250-essai.local\r\n250 STARTTLS\r\n")
            elif mot == "STARTTLS":
                # The forged line travels with the go-ahead, in clear.
                ecrivain.write(b"220 Go ahead\r\n250 AUTH LOGIN\r\n")
                await ecrivain.drain()
                try:
                    await ecrivain.start_tls(contexte)
                    noter("TLS")
                except Exception as e:  # noqa: BLE001 - the client may refuse to go on
                    noter("TLS refus " + type(e).__name__)
                    break
            elif mot == "AUTH":
                ecrivain.write(b"334 VXNlcm5hbWU6\r\n")
            else:
                ecrivain.write(b"250 OK\r\n")
            await ecrivain.drain()
    except (ConnectionError, asyncio.IncompleteReadError):
        pass
    finally:
        noter("FIN")
        ecrivain.close()


def certificat(dossier):
    cert = os.path.join(dossier, "cert.pem")
    cle = os.path.join(dossier, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", cle, "-out", cert], check=True, capture_output=True)
    return cert, cle


def main():
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    a = argparse.ArgumentParser()
    a.add_argument("--sortie", required=True)
    a.add_argument("--journal", required=True)
    a.add_argument("--tls", help="folder where the certificate is made")
    a.add_argument("--auth", nargs=2, metavar=("LOGIN", "MOTDEPASSE"))
    a.add_argument("--sans-eml", action="store_true", help="keep only what the parser read")
    a.add_argument("--sans-ehlo", action="store_true", help="a server that knows only HELO")
    a.add_argument("--muet", action="store_true", help="accept everything, keep nothing (benchmarks)")
    a.add_argument("--auth-methodes", help="the only AUTH mechanisms offered, e.g. CRAM-MD5")
    a.add_argument("--hostile", choices=["injection-starttls", "deluge", "ligne-sans-fin", "goutte-a-goutte"])
    args = a.parse_args()

    if args.hostile:
        cert, cle = certificat(args.sortie)
        contexte = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexte.load_cert_chain(cert, cle)

        async def demarrer_hostile():
            serveur = await asyncio.start_server(
                lambda l, e: hostile(args.hostile, args.journal, contexte, l, e), "127.0.0.1", 0)
            sys.stdout.write("CERT %s\n" % cert)
            sys.stdout.write("PORT %d\n" % serveur.sockets[0].getsockname()[1])
            sys.stdout.flush()
            async with serveur:
                await serveur.serve_forever()

        asyncio.run(demarrer_hostile())
        return

    gestionnaire = Gestionnaire(args.sortie, args.journal, args.sans_eml, args.muet, args.sans_ehlo)
    contexte = None
    if args.tls:
        cert, cle = certificat(args.tls)
        contexte = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexte.load_cert_chain(cert, cle)
    options = {}
    if args.auth:
        login, mdp = args.auth[0].encode(), args.auth[1].encode()

        def authentifier(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login == login and auth_data.password == mdp
            gestionnaire.noter("AUTH %s %s" % (mechanism, "ok" if ok else "refus"))
            return AuthResult(success=ok, handled=False)

        options = dict(authenticator=authentifier, auth_required=True, auth_require_tls=True)
        if args.auth_methodes:
            # Mechanisms of the handler (auth_CRAM__MD5 for CRAM-MD5) in place
            # of the built-in LOGIN and PLAIN; each refuses.
            for m in args.auth_methodes.split(","):
                async def refuser(server, args_):
                    return AuthResult(success=False, handled=False)
                setattr(gestionnaire, "auth_" + m.replace("-", "__"), refuser)
            options["auth_exclude_mechanism"] = ["LOGIN", "PLAIN"]

    async def demarrer():
        boucle = asyncio.get_running_loop()
        serveur = await boucle.create_server(
            lambda: SMTP(gestionnaire, hostname="essai.local", tls_context=contexte, **options),
            "127.0.0.1", 0)
        port = serveur.sockets[0].getsockname()[1]
        if args.tls:
            sys.stdout.write("CERT %s\n" % cert)
        sys.stdout.write("PORT %d\n" % port)
        sys.stdout.flush()
        async with serveur:
            await serveur.serve_forever()

    asyncio.run(demarrer())


if __name__ == "__main__":
    main()
