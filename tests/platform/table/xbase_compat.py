"""Reads and writes free tables with independent xBase libraries, for the compatibility tests.

  xbase_compat.py read-dbfread TABLE   rows as dbfread sees them, as JSON
  xbase_compat.py read-dbf TABLE       rows as python-dbf sees them, as JSON
  xbase_compat.py write FOLDER         python-dbf writes vfp.dbf (with vfp.fpt) and db3.dbf (with db3.dbt)
  xbase_compat.py bench-dbfread TABLE  reads every row and field with dbfread; prints the seconds taken
  xbase_compat.py read-many TABLE...   each table as read-dbfread gives it, or {"error": why}, as one
                                       JSON object by path

Values in JSON: text as is, numbers as numbers, currency as its decimal text, dates "YYYY-MM-DD",
date-times "YYYY-MM-DDTHH:MM:SS.ffffff", null as null. Field names in upper case.
"""
import datetime
import decimal
import json
import sys
import time


def plain(value):
    if isinstance(value, decimal.Decimal):
        return str(value)
    if isinstance(value, datetime.datetime):
        return value.strftime('%Y-%m-%dT%H:%M:%S.%f')
    if isinstance(value, datetime.date):
        return value.strftime('%Y-%m-%d')
    if isinstance(value, bytes):
        return value.hex()
    return value


def read_dbfread(path):
    import dbfread
    table = dbfread.DBF(path, encoding='cp1252', char_decode_errors='strict', load=True)
    def rows(records):
        return [{k.upper(): plain(v) for k, v in r.items() if k.upper() != '_NULLFLAGS'} for r in records]
    return {'records': rows(table.records), 'deleted': rows(table.deleted)}


def read_dbf(path):
    import dbf
    table = dbf.Table(path, codepage='cp1252')
    table.open(mode=dbf.READ_ONLY)
    out = {'records': [], 'deleted': []}
    names = table.field_names
    for record in table:
        row = {name.upper(): plain(record[name]) for name in names}
        out['deleted' if dbf.is_deleted(record) else 'records'].append(row)
    table.close()
    return out


def write(folder):
    import dbf
    vfp = dbf.Table(folder + '/vfp.dbf',
                    'name C(12); amount N(10,2); rate F(8,3); active L; born D; stamp T; cnt I; '
                    'price Y; ratio B; notes M',
                    dbf_type='vfp', codepage='cp1252')
    vfp.open(mode=dbf.READ_WRITE)
    vfp.append(('Caf\u00e9 \u20ac', -1234.56, 3.142, True, datetime.date(2001, 2, 3),
                datetime.datetime(2020, 1, 2, 3, 4, 5, 678000), -7, decimal.Decimal('12.3456'), 0.25,
                'memo \u201ctext\u201d\r\nsecond line'))
    vfp.append(('second', 7, 0.5, False, datetime.date(1999, 12, 31),
                datetime.datetime(1999, 12, 31, 23, 59, 59), 2147483646, decimal.Decimal('-0.0001'),
                -1e100, 'x' * 3000))
    vfp.append(('gone', 1, 1, True, datetime.date(2000, 1, 1), datetime.datetime(2000, 1, 1), 1,
                decimal.Decimal('1'), 1.0, 'deleted memo'))
    dbf.delete(vfp[2])
    vfp.close()
    db3 = dbf.Table(folder + '/db3.dbf', 'name C(10); num N(6,2); flag L; day D; body M',
                    dbf_type='db3', codepage='cp1252')
    db3.open(mode=dbf.READ_WRITE)
    db3.append(('Z\u00fcrich', 1.25, False, datetime.date(1999, 12, 31), 'dbase memo'))
    db3.append(('Bern', -3, True, datetime.date(2024, 2, 29), 'y' * 1000))
    db3.close()


def bench_dbfread(path):
    import dbfread
    start = time.perf_counter()
    count = 0
    for record in dbfread.DBF(path, encoding='cp1252'):
        for value in record.values():
            count += value is not None
    print('%.6f %d' % (time.perf_counter() - start, count))


def main():
    mode, arg = sys.argv[1], sys.argv[2]
    if mode == 'read-dbfread':
        print(json.dumps(read_dbfread(arg)))
    elif mode == 'read-dbf':
        print(json.dumps(read_dbf(arg)))
    elif mode == 'write':
        write(arg)
    elif mode == 'read-many':
        out = {}
        for path in sys.argv[2:]:
            try:
                out[path] = read_dbfread(path)
            except Exception as e:  # what another reader makes of the table is the result
                out[path] = {'error': '%s: %s' % (type(e).__name__, e)}
        print(json.dumps(out))
    elif mode == 'bench-dbfread':
        bench_dbfread(arg)
    else:
        sys.exit('unknown mode ' + mode)


if __name__ == '__main__':
    main()
