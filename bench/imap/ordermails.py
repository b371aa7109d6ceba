"""Order mails as customers send them, about 3 KB each, every one from another sender and with a
valid order code, delivered into a Maildir folder as a mail server does."""

import calendar
import os
from email.message import EmailMessage

FIRST_NAMES = ["Jürgen", "Anna", "Özlem", "Karl-Heinz", "Marie", "Stefan", "Björn", "Lena", "Günther", "Sophie"]
LAST_NAMES = ["Weiß", "Müller", "Schäfer", "Groß", "Köhler", "Becker", "Hoffmann", "Bäcker", "Krüger", "Lange"]
TOWNS = [("80331", "München"), ("01067", "Dresden"), ("50667", "Köln"), ("20095", "Hamburg"), ("70173", "Stuttgart")]

# A customer's account of the car, which makes the mail the size of a real one.
STORY = (
    "ich fahre einen Golf 4 Baujahr 2001 und möchte das Kombiinstrument umbauen lassen. Der Tacho zeigt "
    "bisher bis 240 km/h, die Beleuchtung ist rot, wie bei Volkswagen damals üblich. Gewünscht sind "
    "weiße Ziffernblätter, blaue Beleuchtung und LED-Zeigerspitzen; das Display soll bleiben, wie es ist. "
    "Das Instrument schicke ich Ihnen gut verpackt mit der Post, sobald Sie mir den Eingang der Bestellung "
    "bestätigt haben. Bitte teilen Sie mir auch mit, wie lange der Umbau ungefähr dauert, da ich das Auto "
    "im Frühjahr für eine längere Fahrt brauche.\n\n"
)


def order_mail(n):
    first, last = FIRST_NAMES[n % len(FIRST_NAMES)], LAST_NAMES[n // len(FIRST_NAMES) % len(LAST_NAMES)]
    postcode, town = TOWNS[n % len(TOWNS)]
    mail = EmailMessage()
    mail["From"] = f"{first} {last} <kunde{n}@example.de>"
    mail["To"] = "bestellung@tavix.de"
    mail["Subject"] = f"Bestellung Tachoumbau Nr. {n}"
    mail["Date"] = "Tue, 14 Jan 2025 10:00:00 +0100"
    mail["Message-ID"] = f"<bestellung-{n}@example.de>"
    mail.set_content(f"Guten Tag,\n\n{STORY * 4}Bestellcode bitte per Mail Verschicken:\n"
                     f"0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,{first},{last},"
                     f"Hauptstraße {n % 200 + 1},{postcode},{town}\n\nViele Grüße\n{first} {last}\n",
                     charset="utf-8", cte="quoted-printable")
    return mail.as_bytes()


def deliver(folder, count):
    """Puts `count` order mails into the Maildir `folder`, a minute apart. Returns their bytes in all."""
    start = calendar.timegm((2025, 1, 10, 12, 0, 0))
    total = 0
    for n in range(1, count + 1):
        data = order_mail(n)
        when = start + n * 60
        path = folder / "new" / f"{when}.M{n}P1.bench"
        path.write_bytes(data)
        os.utime(path, (when, when))
        total += len(data)
    return total
